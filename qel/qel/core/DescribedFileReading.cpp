/*
 * Keeps the readings under way as a linked stack, from innermost through outer_, so that a stop
 * can report on their texts. The texts are checked only when a stop happens.
 */
#include "qel/core/DescribedFileReading.h"

#include <cstdio>
#include <vector>

#include "qel/core/Stop.h"
#include "qel/parse/Checker.h"

namespace qel {

namespace {

DescribedFileReading* innermost = nullptr;
bool explains = true;

}  // namespace

DescribedFileReading::DescribedFileReading(std::string file, const char* text)
    : file_(std::move(file)), text_(text), outer_(innermost) {
  innermost = this;
  explainStopsWith(&DescribedFileReading::explainStop);
}

DescribedFileReading::~DescribedFileReading() {
  // Restoring outer_ is right only when readings end in reverse order of their making.
  innermost = outer_;
}

void DescribedFileReading::explainStop() {
  if (!explains) return;
  std::vector<const DescribedFileReading*> readings;
  for (const DescribedFileReading* reading = innermost; reading; reading = reading->outer_)
    readings.push_back(reading);
  // The chain runs from the inside out, so it is walked backwards to print the outermost file
  // first.
  for (auto reading = readings.rbegin(); reading != readings.rend(); ++reading) {
    for (const parse::Finding& finding : parse::Checker::check((*reading)->text_))
      std::fprintf(stderr, "%s\n", finding.describe((*reading)->file_).c_str());
  }
}

void DescribedFileReading::setExplainsStops(bool on) {
  explains = on;
}

}  // namespace qel
