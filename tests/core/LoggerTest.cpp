/*
 * Pins the exact text of a log line, down to the trailing space when there are no arguments.
 */
#include "core/Logger.h"

#include <gtest/gtest.h>

#include "TraceCapture.h"

namespace pelloria {
namespace {

TEST(Logger, WritesPrefixSpaceAndArgumentsJoinedByCommas) {
  testing::TraceCapture trace;
  Logger::log("progress", 0.5, "time", 16);
  Logger::log();
  // A null leaves an empty place between its commas, and a bool is written as a word.
  Logger::log(std::string("a"), nullptr, true, 0.95, -3);
  ASSERT_EQ(trace.lines.size(), 3u);
  EXPECT_EQ(trace.lines[0], "4: Log :  progress,0.5,time,16");
  EXPECT_EQ(trace.lines[1], "4: Log :  ");
  EXPECT_EQ(trace.lines[2], "4: Log :  a,,true,0.95,-3");
}

}  // namespace
}  // namespace pelloria
