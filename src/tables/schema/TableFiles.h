// TableFiles: whole-file reads and all-or-nothing writes for the table tools.
//
// A write goes to a temporary file next to the target and is renamed over it
// once complete, so a failed or interrupted run never leaves half a file.
// Missing parent directories are created.
//
//   std::string text, error;
//   if (!tables::ReadWholeFile("content/tables/Level_Item.csv", text, error)) Report(error);
//   if (!tables::WriteFileAtomically("out/Level_Item.bytes", bytes, error)) Report(error);
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tables {

bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string& error);

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error);

}  // namespace tables
