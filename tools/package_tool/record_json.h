// The parsed configuration record and its lists as JSON. The signing key is never
// written out: only whether it is set.
#pragma once

#include <json/json.h>

#include "config/game_config.h"

Json::Value RecordToJson(const CGameConfig& config);
