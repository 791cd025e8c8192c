/*
 * Checks takeOwnOptions, which removes the options beginning with "--" from the argument vector it
 * is given and returns their meaning. Each test therefore looks at two results: the returned
 * options and what is left in the vector for later reading.
 */
#include "driver/own_options.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using driver::DiagnosticsFormat;

TEST(OwnOptions, TakenFromAnywhereTheRestKeepsItsOrder) {
  std::vector<std::string> args = {"--lint", "GAME", "--strict", "OTHER", "/O", "--diagnostics=json"};
  driver::OwnOptions options = driver::takeOwnOptions(args);
  // /O begins with a slash and so stays with the names, in its old place.
  EXPECT_EQ((std::vector<std::string>{"GAME", "OTHER", "/O"}), args);
  EXPECT_TRUE(options.lint);
  EXPECT_TRUE(options.strict);
  EXPECT_FALSE(options.batch);
  EXPECT_EQ(DiagnosticsFormat::Json, options.format);
  EXPECT_EQ("", options.refused);
}

TEST(OwnOptions, QuietImpliesBatchAndGccUnlessAFormatIsNamed) {
  struct Case {
    std::vector<std::string> args;
    DiagnosticsFormat format;
  };
  // The last two cases differ only in order: a named format wins over the one that --quiet brings,
  // before or after it.
  for (const Case& c : std::vector<Case>{{{"--quiet"}, DiagnosticsFormat::Gcc},
                                         {{"--diagnostics=json", "--quiet"}, DiagnosticsFormat::Json},
                                         {{"--quiet", "--diagnostics=json"}, DiagnosticsFormat::Json}}) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    std::vector<std::string> args = c.args;
    driver::OwnOptions options = driver::takeOwnOptions(args);
    EXPECT_TRUE(options.quiet);
    EXPECT_TRUE(options.batch);
    EXPECT_EQ(c.format, options.format);
  }
}

TEST(OwnOptions, TheFirstOptionNotUnderstoodIsKept) {
  // Matching is exact and minds upper and lower case, an option that takes a value needs a
  // non-empty one, and a bare "--" is refused too.
  for (const char* refused : {"--Help", "--diagnostics", "--diagnostics=", "--diagnostics=GCC", "--labels",
                              "--labels=", "--", "--batchx"}) {
    SCOPED_TRACE(refused);
    std::vector<std::string> args = {"GAME", refused, "--nope"};
    EXPECT_EQ(refused, driver::takeOwnOptions(args).refused);
    // The later --nope is taken out as well, though only the first refused option is reported.
    EXPECT_EQ(std::vector<std::string>{"GAME"}, args);
  }
}

TEST(OwnOptions, TheLabelsFileIsMadeAbsoluteAtOnce) {
  std::vector<std::string> args = {"--labels=out/labels.tsv"};
  driver::OwnOptions options = driver::takeOwnOptions(args);
  // The path is resolved against the directory current during the call, so a later change of
  // directory cannot move the file.
  EXPECT_EQ((std::filesystem::current_path() / "out/labels.tsv").string(), options.labelsFile);
}

}  // namespace
