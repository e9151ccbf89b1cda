#pragma once

#include <cstddef>

namespace qel::test {

// Limits the process's address space to what it uses now plus extraBytes, so
// that a larger allocation fails. For the child of a death test only: the cap
// stays until the process ends.
void capAddressSpace(std::size_t extraBytes);

// The largest resident size the process has had, in bytes.
std::size_t peakResidentBytes();

}  // namespace qel::test
