/*
 * Deactivates the whole object, taking the controls beneath it along; nothing here reactivates it.
 */
#include "game/money/UpgradePanel.h"

#include "engine/core/GameObject.h"
#include "game/state/GameChannels.h"

void UpgradePanel::Awake() { GameManagerChannels::OnGamePlayStarted.Add(this, &UpgradePanel::OnGamePlayStarted); }

void UpgradePanel::OnGamePlayStarted() { gameObject().SetActive(false); }
