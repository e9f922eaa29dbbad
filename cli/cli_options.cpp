/*
 * Turns the command-line words after the program name into a ParsedCommandLine: help, version, a
 * usage error with its message, or options to run. parseCommandLine first scans for --help and
 * --version, then reads the command word, then walks the rest once. Bare words go to the picture
 * list, and each option goes to a helper (parseWhole, parseColour, formatNamed, chooseLayout) that
 * checks its value. Options are accepted only for the commands they belong to; any other falls
 * through as unknown. The checks that need the whole line, the output and the picture counts, run
 * after the walk.
 */
#include "cli/cli_options.h"

#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

#include "imaging/guid_text.h"

namespace pixmora::cli {
namespace {

// The upper bound for --rows, for --cols with split and tiles, and for --thickness.
constexpr int kLargestNumber = 10000;
// The most pictures a grid join takes, and the most columns it has.
constexpr int kMostGridPictures = 64;

// from_chars takes no spaces and no '+' sign, and the whole text must be consumed, so "12x" and "
// 12" fail. value is left untouched on failure. Example: "0" with lowest 1 fails, while
// --thickness passes lowest 0 and so accepts it.
bool parseWhole(std::string_view text, int lowest, int& value, int highest = kLargestNumber) {
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || parsed < lowest || parsed > highest) return false;
    value = parsed;
    return true;
}

bool parseColour(std::string_view text, std::uint32_t& colour) {
    // One leading '#' is dropped, and exactly six hex digits must remain. from_chars for an
    // unsigned type takes no sign.
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6) return false;
    std::uint32_t rgb = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + 6, rgb, 16);
    if (error != std::errc() || end != text.data() + 6) return false;
    // RRGGBB as written by people; the program's colour is 0x00BBGGRR.
    colour = ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
    return true;
}

// The format GUID text for a name; "" for "source" (the first picture's own),
// none for a name not known.
std::optional<std::string> formatNamed(std::string_view name) {
    std::string lower(name);
    // Names are matched without regard to case, so JPG and Png are accepted.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "source") return std::string();
    if (lower == "jpeg" || lower == "jpg") return kJpegFormatText;
    if (lower == "png") return kPngFormatText;
    if (lower == "bmp") return kBmpFormatText;
    if (lower == "gif") return kGifFormatText;
    if (lower == "tiff" || lower == "tif") return kTiffFormatText;
    return std::nullopt;
}

// Sets the join's layout from --layout's value or --stacked ("column"); a
// second layout that differs from the first is an error.
std::optional<std::string> chooseLayout(Options& options, std::string& chosen, const std::string& name) {
    // An empty name, passed when --layout has no value, fails here too.
    if (name != "row" && name != "column" && name != "grid") return "--layout needs one of row, column, grid";
    // Repeating the same layout is allowed: --stacked followed by --layout column passes, while
    // --stacked with --layout row fails.
    if (!chosen.empty() && chosen != name) return "two different layouts given: " + chosen + " and " + name;
    chosen = name;
    // Both flags are set from the name each time, so row clears both.
    options.stacked = name == "column";
    options.grid = name == "grid";
    return std::nullopt;
}

// Gives a result of kind usageError carrying the message, with default options.
ParsedCommandLine usageError(std::string message) {
    ParsedCommandLine parsed;
    parsed.kind = ParsedCommandLine::Kind::usageError;
    parsed.error = std::move(message);
    return parsed;
}

}  // namespace

std::string_view usageText() {
    return "usage:\n"
           "  pixmora-cli join  [options] -o OUT PICTURE1 [PICTURE2 [PICTURE3 [PICTURE4]]]\n"
           "  pixmora-cli join  --layout grid [options] -o OUT PICTURE1 [PICTURE2 ...]  (up to 64)\n"
           "  pixmora-cli join  --remove-overlap [options] -o OUT SCREENSHOT1 [SCREENSHOT2 ...]  (up to 64)\n"
           "  pixmora-cli split [options] -o OUT PICTURE\n"
           "  pixmora-cli tiles [options] -o FOLDER PICTURE\n"
           "    tiles: the picture cut into rows x cols tiles, written into FOLDER (made when\n"
           "    missing) as NAME_1.EXT ... NAME_9.EXT row by row (NAME_01.EXT ... from ten\n"
           "    tiles on, zero-padded to the largest number's width); all of them or none\n"
           "options:\n"
           "  --layout L         join only: row (side by side, the default), column (one above the other)\n"
           "                     or grid (--cols columns, default 2, filled row by row; empty cells in the\n"
           "                     bar colour; one to 64 pictures)\n"
           "  --stacked          join only: the same as --layout column\n"
           "  --keep-proportions join only: no picture distorted: a row's pictures scaled to the tallest's\n"
           "                     height, a column's to the widest's width, a grid's to fit their cells, centred\n"
           "  --remove-overlap   join, row or column: overlapping screenshots made one long picture: the bars\n"
           "                     every one repeats at the top and the bottom kept once, the rows (columns)\n"
           "                     two neighbours share kept once, no divider between them; pictures of\n"
           "                     another width, and pairs without an overlap, are joined as they are\n"
           "  --rows R           split and tiles: horizontal bands (default 1)\n"
           "  --cols C           split and tiles: vertical bands (default 1); join: the grid's columns (1 to 64)\n"
           "  --thickness N      join and split: bar and line thickness in pixels (default 1)\n"
           "  --colour RRGGBB    join and split: bar and line colour, hex, with or without '#' (default FFFFFF)\n"
           "  --no-border        join and split: no bottom and right edge bars or lines (default: drawn)\n"
           "  --format F         source (default: the first picture's own format), jpeg, png, bmp, gif or tiff\n"
           "  --ignore-orientation  keep the pictures' pixels as stored: by default a photo whose EXIF\n"
           "                     orientation says it was taken turned (a phone's portrait photo) is turned\n"
           "                     upright first, as Explorer and browsers show it\n"
           "  --timings          print the time of each phase (decode, draw, encode, write) to standard error\n"
           "  --help, --version\n";
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    ParsedCommandLine parsed;
    if (arguments.empty()) return usageError("no command given");
    // Help and version win over anything else on the line, even an error earlier in it. This holds
    // only before --: after it, these words are picture names.
    for (const std::string& argument : arguments) {
        if (argument == "--") break;
        if (argument == "--help" || argument == "-h") {
            parsed.kind = ParsedCommandLine::Kind::help;
            return parsed;
        }
        if (argument == "--version") {
            parsed.kind = ParsedCommandLine::Kind::version;
            return parsed;
        }
    }
    Options& options = parsed.options;
    // The command word must come first and is never taken as an option.
    if (arguments[0] == "join")
        options.command = Command::join;
    else if (arguments[0] == "split")
        options.command = Command::split;
    else if (arguments[0] == "tiles")
        options.command = Command::tiles;
    else
        return usageError("unknown command '" + arguments[0] + "'");
    const bool join = options.command == Command::join;
    const bool tiles = options.command == Command::tiles;
    bool onlyPicturesFollow = false;
    std::string layout;         // join: the layout named so far
    bool columnsGiven = false;  // join: --cols
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Anything not starting with '-', an empty word and a lone '-' are pictures, as is every
        // word after --.
        if (onlyPicturesFollow || argument.empty() || argument[0] != '-' || argument == "-") {
            options.pictures.push_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyPicturesFollow = true;
            continue;
        }
        // Takes the next word as the option's value and moves i past it, so it is not read again.
        // Gives nullptr when the option is the last word.
        auto value = [&]() -> const std::string* { return i + 1 < arguments.size() ? &arguments[++i] : nullptr; };
        if (argument == "--stacked" && join) {
            if (auto error = chooseLayout(options, layout, "column")) return usageError(*error);
        } else if (argument == "--layout" && join) {
            const std::string* name = value();
            if (auto error = chooseLayout(options, layout, name ? *name : "")) return usageError(*error);
        } else if (argument == "--cols" && join) {
            const std::string* number = value();
            // For join, --cols means grid columns, from 1 to 64. The same word for split and tiles
            // is handled further down, with the range 1 to 10000.
            if (!number || !parseWhole(*number, 1, options.gridColumns, kMostGridPictures))
                return usageError("--cols needs a whole number from 1 to 64 for join");
            columnsGiven = true;
        } else if (argument == "--keep-proportions" && join) {
            options.keepProportions = true;
        } else if (argument == "--remove-overlap" && join) {
            options.removeOverlap = true;
        } else if (argument == "--no-border" && !tiles) {
            options.border = false;
        } else if (argument == "--timings") {
            options.timings = true;
        } else if (argument == "--ignore-orientation") {
            options.ignoreOrientation = true;
        } else if (argument == "-o") {
            const std::string* output = value();
            if (!output || output->empty())
                return usageError(tiles ? "-o needs the output folder" : "-o needs the output file");
            options.output = *output;
        } else if ((argument == "--rows" || argument == "--cols") && !join) {
            const std::string* number = value();
            int& target = argument == "--rows" ? options.rows : options.cols;
            if (!number || !parseWhole(*number, 1, target))
                return usageError(argument + " needs a whole number from 1 to 10000");
        } else if (argument == "--thickness" && !tiles) {
            const std::string* number = value();
            if (!number || !parseWhole(*number, 0, options.thickness))
                return usageError("--thickness needs a whole number from 0 to 10000");
        } else if ((argument == "--colour" || argument == "--color") && !tiles) {
            const std::string* colour = value();
            if (!colour || !parseColour(*colour, options.colour))
                return usageError("--colour needs six hexadecimal digits, RRGGBB");
        } else if (argument == "--format") {
            const std::string* name = value();
            const std::optional<std::string> format = name ? formatNamed(*name) : std::nullopt;
            if (!format) return usageError("--format needs one of source, jpeg, png, bmp, gif, tiff");
            // source leaves format empty, which means the first picture's own format; formatName
            // keeps the word as typed.
            options.format = format->empty() ? std::nullopt : format;
            options.formatName = *name;
        } else {
            // Any option not meant for this command ends here, for example --stacked with split.
            return usageError("unknown option '" + argument + "' for " + arguments[0]);
        }
    }
    // The checks after the walk run in this order, and the first to fail gives the message:
    // output, --cols without grid, grid counts, grid with overlap removal, overlap counts, plain
    // join counts, then one picture for split and tiles.
    if (options.output.empty())
        return usageError(tiles ? "no output folder given (-o FOLDER)" : "no output file given (-o OUT)");
    if (join && columnsGiven && !options.grid) return usageError("--cols needs --layout grid for join");
    if (join && options.grid &&
        (options.pictures.empty() || options.pictures.size() > static_cast<std::size_t>(kMostGridPictures)))
        return usageError("a grid join takes one to 64 pictures");
    // This is checked after the grid's picture count, so a grid with 70 pictures and
    // --remove-overlap reports the count.
    if (join && options.grid && options.removeOverlap)
        return usageError("--remove-overlap needs --layout row or column");
    if (join && options.removeOverlap &&
        (options.pictures.empty() || options.pictures.size() > static_cast<std::size_t>(kMostGridPictures)))
        return usageError("join --remove-overlap takes one to 64 pictures");
    // A plain row or column join takes one to four pictures; grid and overlap removal take up to
    // 64.
    if (join && !options.grid && !options.removeOverlap && (options.pictures.empty() || options.pictures.size() > 4))
        return usageError("join takes one to four pictures");
    // split and tiles take exactly one picture, so no picture and two pictures both fail.
    if (!join && options.pictures.size() != 1) return usageError(arguments[0] + " takes exactly one picture");
    parsed.kind = ParsedCommandLine::Kind::run;
    return parsed;
}

}  // namespace pixmora::cli
