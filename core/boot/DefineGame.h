#pragma once
// Kept for the includes written before DefineGame moved to core/helpers.
#include "core/helpers/DefineGame.h"
