/*
 * Runs the view checker over fixture templates and over the shipped views, first in process
 * through ViewLint::Check and at the end as a separate program. The in-process tests share the
 * component registry of one engine, made by the first call to Game(). Each gets a report back and
 * compares its file counts and error texts, which name the file and the node.
 */
#include "GameComponents.h"
#include "ViewLint.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = VIEWLINT_FIXTURES;

// One headless engine for the whole binary: making it is the slow part.
GameComponents& Game() {
  static GameComponents game;
  return game;
}

TEST(ViewLintTest, TemplateUsingEngineAndGameTypesPasses) {
  const ViewLintReport report = ViewLint(Game().Registry()).Check({kFixtures / "good"});
  EXPECT_EQ(report.files, 1);
  EXPECT_TRUE(report.ok()) << report.errors.front();
}

TEST(ViewLintTest, EveryProblemNamesFileAndNode) {
  const fs::path file = kFixtures / "broken" / "UIBrokenItem.json";
  const ViewLintReport report = ViewLint(Game().Registry()).Check({kFixtures});
  // The root holds the good template and the broken one, so both are counted but one has errors.
  // The two errors come from that single file.
  EXPECT_EQ(report.files, 2);
  EXPECT_EQ(report.filesWithErrors, 1);
  // An assertion, not an expectation, because the lines below index both entries.
  ASSERT_EQ(report.errors.size(), 2u);
  EXPECT_EQ(report.errors[0],
            file.string() + ": node \"UIBrokenItem/picIcon/marks\": unknown component type \"UIMarkGorup\"");
  EXPECT_EQ(
      report.errors[1],
      file.string() +
          ": node \"UIBrokenItem/barTime\": component \"Image\" property \"fillAmount\": expected a number");
}

// A tag whose text wraps out of its ribbon and a label placed below its
// panel: each is named with both boxes. The tag is hidden in the template
// (a card shows it for some rows), and is checked all the same.
TEST(ViewLintTest, ATextOutOfItsParentsBoxIsAProblem) {
  const fs::path file = fs::path(VIEWLINT_TEXT_BOX_FIXTURES) / "UITagOutOfItsCard.json";
  const ViewLintReport report = ViewLint(Game().Registry()).Check({file});
  ASSERT_EQ(report.errors.size(), 2u);
  EXPECT_EQ(report.errors[0].rfind(
                file.string() + ": node \"UITagOutOfItsCard/groupHot/lblHotText\": text \"限购一次\"", 0),
            0u)
      << report.errors[0];
  // The position is minus half the size on both axes (120 / 2 and 60 / 2), so the parent's box is
  // centred on its origin.
  EXPECT_NE(report.errors[0].find("does not lie inside its parent's box (120 x 60 at -60, -30)"),
            std::string::npos)
      << report.errors[0];
  EXPECT_NE(report.errors[1].find("node \"UITagOutOfItsCard/lblCase\": text \"案件 1\""), std::string::npos)
      << report.errors[1];
}

TEST(ViewLintTest, TheShippedViewsKeepEveryTextInsideItsParent) {
  const ViewLintReport report = ViewLint(Game().Registry()).Check({VIEWLINT_SHIPPED_VIEWS});
  // A run that finds no templates has no errors either, so the count keeps a wrong or empty folder
  // from passing.
  EXPECT_GT(report.files, 40);
  EXPECT_TRUE(report.ok()) << report.errors.front();
}

TEST(ViewLintTest, MissingFileIsAnError) {
  const ViewLintReport report = ViewLint(Game().Registry()).Check({kFixtures / "UINoSuchView.json"});
  ASSERT_EQ(report.errors.size(), 1u);
  EXPECT_NE(report.errors[0].find("UINoSuchView.json: cannot be read"), std::string::npos);
}

// Turns the wait status of system() into the exit code, or -1 when the process did not exit
// normally.
int RunCommand(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ViewLintTest, ProgramExitsOneListingEachProblem) {
  const std::string program = VIEWLINT_PROGRAM;
  // The process id keeps test processes running at the same time from writing to the same file.
  const fs::path errors =
      fs::temp_directory_path() / ("viewlint_test_" + std::to_string(::getpid()) + ".txt");
  EXPECT_EQ(RunCommand(program + " '" + (kFixtures / "good").string() + "' > /dev/null"), 0);
  EXPECT_EQ(RunCommand(program + " '" + kFixtures.string() + "' 2> '" + errors.string() + "'"), 1);
  const std::string text = ReadText(errors);
  // Removed before the checks, since the text is already in memory and a failing check then leaves
  // no file behind.
  fs::remove(errors);
  EXPECT_NE(text.find("UIBrokenItem.json: node \"UIBrokenItem/picIcon/marks\": unknown component type"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("node \"UIBrokenItem/barTime\": component \"Image\" property \"fillAmount\""),
            std::string::npos);
  EXPECT_NE(text.find("viewlint: 2 problems in 1 of 2 templates"), std::string::npos);
}

}  // namespace
