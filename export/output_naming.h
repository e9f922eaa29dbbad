#pragma once
// Output file names: the chosen folder, a prefix, six random letters or
// digits and ".JPG".
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pixmora {

inline constexpr std::string_view kNameAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz1234567890";
inline constexpr std::string_view kJoinOutputPrefix = "\\拼接图_";
inline constexpr std::string_view kSplitOutputPrefix = "\\分割图_";
inline constexpr std::string_view kOutputExtension = ".JPG";
inline constexpr int kOutputNameLength = 6;

// A source of uniformly random 32-bit words.
using RandomSource = std::function<std::uint32_t()>;

// The system's cryptographic generator, so that every run draws different
// names; a generator seeded from the clock and the process where that is not
// available.
RandomSource systemRandomSource();

// `length` characters drawn uniformly from kNameAlphabet.
std::string randomName(int length, const RandomSource& random);
std::string randomName(int length);

// The file prefix + name + ".JPG" in the folder, with one separator between
// them whether the folder ends in one or not ("D:\" gives "D:\拼接图_…",
// "D:\pics\" the same as "D:\pics"): the prefix's leading separator joins it
// to a folder only through pathInFolder. No folder gives a path beginning
// with "\", which the save buttons refuse.
std::string outputPath(std::string_view folder, std::string_view prefix, std::string_view name);

// A fresh output path in `folder` whose file does not exist yet: a drawn name
// that is taken is drawn again (a bounded number of times).
std::string chooseOutputPath(std::string_view folder, std::string_view prefix, const RandomSource& random);
std::string chooseOutputPath(std::string_view folder, std::string_view prefix);

// The paths of `count` tiles named after `path`: its name without the
// extension, "_", the tile's number from 1 zero-padded to the width of the
// largest, and the extension again. "D:\a\分割图_AbC123.JPG" with 12 tiles gives
// "D:\a\分割图_AbC123_01.JPG" to "D:\a\分割图_AbC123_12.JPG". A name without an
// extension (fileExtensionOf) gets the numbers at its end.
std::vector<std::string> tilePathsFor(std::string_view path, std::size_t count);

}  // namespace pixmora
