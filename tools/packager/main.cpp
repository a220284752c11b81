// packager: writes the shipped game's asset folder from a build's asset tree
// (see Packager.h), or surveys what the candidate formats make of its pictures.
//
//   packager --assets build/assets --tables content/tables --out build/package/assets
//   packager --assets build/assets --survey 24
#include "Packager.h"

#include <CLI/CLI.hpp>

#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"packager: the shipped game's packs from a build's asset tree"};
  packager::Options options;
  int survey = 0;
  app.add_option("--assets", options.assets, "the build's asset tree (Assets/ResourcesTemp/ and meta/)")->required();
  app.add_option("--tables", options.tables, "the table sheets, which say what each chapter plays");
  app.add_option("--out", options.out, "the shipped asset folder to write (emptied first)");
  app.add_option("--quality", options.jpegQuality, "JPEG quality of the opaque pictures")->check(CLI::Range(50, 100));
  app.add_option("--threads", options.threads, "encoding threads")->check(CLI::Range(1, 64));
  app.add_flag("!--no-bold", options.boldFace, "leave the bold face out (the game emboldens the regular one)");
  app.add_option("--survey", survey, "print the candidate formats' figures for about this many pictures of each kind");
  CLI11_PARSE(app, argc, argv);
  if (survey > 0) {
    packager::Survey(options.assets, survey, std::cout);
    return 0;
  }
  if (options.tables.empty() || options.out.empty()) {
    std::cerr << "packager: give --tables and --out (see --help)\n";
    return 1;
  }
  const int failures = packager::WriteAssets(options, std::cerr);
  if (failures > 0) {
    std::cerr << "packager: " << failures << " files could not be shipped\n";
    return 1;
  }
  return 0;
}
