// SearchType: what a search game names for the player to find: a word or a picture.
//
//   std::string kind = type == SearchType::Image ? "图片" : "文字";
#pragma once

enum class SearchType { Text = 0, Image = 1 };
