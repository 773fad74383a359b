#pragma once
// A critically damped follow: moves a value towards a target so that it arrives in about
// `smoothTime` seconds without overshooting, carrying its speed from call to call in `velocity`
// (cameras that follow, lists that spring back).
namespace engine {

// The value after `dt` seconds; `velocity` (units a second) is updated for the next call. A
// smooth time below 0.0001 s counts as 0.0001 s; a dt of 0 or less leaves both unchanged.
float DampTowards(float current, float target, float& velocity, float smoothTime, float dt);

}  // namespace engine
