#pragma once

namespace qel {

// The time of day in seconds, to the microsecond.
double currentTime();

}  // namespace qel
