#pragma once
// Kept for the includes written before AdRequests moved to core/messages.
#include "core/messages/AdRequests.h"
