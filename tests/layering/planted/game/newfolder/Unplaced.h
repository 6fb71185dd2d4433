#pragma once
// A game folder placed on no floor: the layering check must name it.
