#pragma once
// Kept for the includes written before AppMgr moved to core/resources.
#include "core/resources/AppMgr.h"
