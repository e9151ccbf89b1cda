/*
 * Joins a finding's place and message, without a line end.
 */
#include "qel/parse/Finding.h"

namespace parse {

std::string Finding::describe(const std::string& file) const {
  return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
}

}  // namespace parse
