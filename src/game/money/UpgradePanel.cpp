/*
 * Switches its own object off as soon as GameManager announces that play has started.
 */
#include "game/money/UpgradePanel.h"

#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"

void UpgradePanel::Awake() { GameManager::OnGamePlayStarted.Add(this, &UpgradePanel::OnGamePlayStarted); }

void UpgradePanel::OnGamePlayStarted() { gameObject().SetActive(false); }
