/*
 * Draws an enum value through RandomUtil::NextEnum, so E needs its EnumInfo entries.
 */
#pragma once
#include "framework/helpers/RandomUtil.h"

namespace Extensions::EnumExtention {

template <class E>
E RandomEnumValue() {
    return RandomUtil::NextEnum<E>();
}

}  // namespace Extensions::EnumExtention
