// tablec: compiles the designers' CSV sheets into the game's binary table
// files, and prints a table file back as CSV.
//
//   tablec compile content/tables/Level_Item.csv out/Level_Item.bytes
//   tablec dump out/Level_Item.bytes > Level_Item.csv
//   tablec compile-dir content/tables build/assets/Pack/ExcelData
#include "TableCompiler.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

namespace {

// Warnings and errors go to stderr, notes to stdout. Only errors make the exit code 1; a run with
// nothing but warnings returns 0.
int Report(const tablec::Outcome& outcome) {
  for (const std::string& line : outcome.warnings) {
    std::cerr << "warning: " << line << "\n";
  }
  for (const std::string& line : outcome.errors) {
    std::cerr << "error: " << line << "\n";
  }
  for (const std::string& line : outcome.notes) {
    std::cout << line << "\n";
  }
  return outcome.ok() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"tablec: compiles table sheets (CSV) into binary table files and dumps them back"};
  // Exactly one subcommand must be given, which lets the last return of main stand for compile-dir
  // without testing for it.
  app.require_subcommand(1);

  // Shared by the subcommands: one runs per call, so only its own options fill these.
  std::string input;
  std::string output;
  bool force = false;

  CLI::App* compile = app.add_subcommand("compile", "Compile one <Table>.csv into a table file");
  compile->add_option("input", input, "the CSV sheet, named after its table")->required();
  compile->add_option("output", output, "the table file to write")->required();

  CLI::App* dump =
      app.add_subcommand("dump", "Print a <Table>.bytes file as CSV, as the game's reader reads it");
  dump->add_option("input", input, "the table file, named after its table")->required();

  CLI::App* dir =
      app.add_subcommand("compile-dir", "Compile every <Table>.csv that changed since its output");
  dir->add_option("input", input, "the directory of CSV sheets")->required();
  dir->add_option("output", output, "the directory of table files")->required();
  dir->add_flag("--force", force, "compile every sheet, changed or not");

  // Returns from main with CLI11's exit code on bad arguments or --help, so nothing below runs
  // without its required paths.
  CLI11_PARSE(app, argc, argv);

  if (compile->parsed()) {
    return Report(tablec::CompileFile(input, output));
  }
  if (dump->parsed()) {
    std::string csv;
    const tablec::Outcome outcome = tablec::DumpFile(input, csv);
    // Printed even when the dump failed, and ahead of the messages. Warnings and errors go to
    // stderr, so redirected output holds only the sheet.
    std::cout << csv;
    return Report(outcome);
  }
  return Report(tablec::CompileDir(input, output, force));
}
