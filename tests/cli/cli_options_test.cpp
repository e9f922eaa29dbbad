/*
 * Checks how parseCommandLine turns an argument list into a ParsedCommandLine: a run with filled
 * Options, a usageError with a one-line message, or help or version. Each test is table-driven. It
 * parses every case, compares the result field by field, and uses SCOPED_TRACE so a failure names
 * the case that caused it. The cases cover defaults, option order and repetition, the "--"
 * separator, join's row, column and grid layouts and their picture limits, --remove-overlap,
 * --ignore-orientation, and the way help and version override other arguments.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "imaging/guid_text.h"

namespace pixmora::cli {
namespace {

using Kind = ParsedCommandLine::Kind;

// One accepted command line with every Options field it must produce; the fields follow the order
// of the braced initialisers in the table below.
struct AcceptedCase {
    std::vector<std::string> arguments;
    Command command;
    bool stacked;
    int rows, cols, thickness;
    std::uint32_t colour;  // 0x00BBGGRR
    bool border;
    std::optional<std::string> format;
    bool timings;
    std::string output;
    std::vector<std::string> pictures;
};

// The first case gives the defaults: rows, cols and thickness of 1, white colour, a border, no
// format and no timings. Later cases change only what their options name.
TEST(CliOptions, AcceptedCommandLinesGiveTheirSettings) {
    // The cases cover several rules. "-o" may sit between pictures, and the pictures keep their
    // order around it. A colour may come with or without "#" and in either letter case, and is
    // stored with red in the low byte: "#FF8000" gives 0x0080FF and "0a0B0c" gives 0x0C0B0A. A
    // repeated option keeps its last value, so "--format jpg --format source" leaves no format at
    // all. Names that are "-", have spaces or are not ASCII pass through unchanged.
    const std::vector<AcceptedCase> cases = {
        {{"join", "-o", "out.jpg", "a.jpg"},
         Command::join,
         false,
         1,
         1,
         1,
         0xFFFFFF,
         true,
         std::nullopt,
         false,
         "out.jpg",
         {"a.jpg"}},
        {{"join", "a.jpg", "b.png", "-o", "o", "c.bmp", "d.gif"},
         Command::join,
         false,
         1,
         1,
         1,
         0xFFFFFF,
         true,
         std::nullopt,
         false,
         "o",
         {"a.jpg", "b.png", "c.bmp", "d.gif"}},
        {{"join", "--stacked", "--thickness", "0", "--colour", "#FF8000", "--no-border", "--format", "PNG", "--timings",
          "-o", "x", "a"},
         Command::join,
         true,
         1,
         1,
         0,
         0x0080FF,
         false,
         kPngFormatText,
         true,
         "x",
         {"a"}},
        {{"split", "--rows", "3", "--cols", "12", "--color", "0a0B0c", "-o", "x", "p"},
         Command::split,
         false,
         3,
         12,
         1,
         0x0C0B0A,
         true,
         std::nullopt,
         false,
         "x",
         {"p"}},
        {{"split", "--format", "jpg", "--format", "source", "-o", "x", "p"},
         Command::split,
         false,
         1,
         1,
         1,
         0xFFFFFF,
         true,
         std::nullopt,
         false,
         "x",
         {"p"}},
        {{"split", "--format", "tif", "-o", "first", "-o", "last", "p"},
         Command::split,
         false,
         1,
         1,
         1,
         0xFFFFFF,
         true,
         kTiffFormatText,
         false,
         "last",
         {"p"}},
        // After "--" everything is a picture, even a name that looks like an option.
        {{"join", "-o", "x", "--", "--stacked", "-b.png"},
         Command::join,
         false,
         1,
         1,
         1,
         0xFFFFFF,
         true,
         std::nullopt,
         false,
         "x",
         {"--stacked", "-b.png"}},
        {{"tiles", "--rows", "3", "--cols", "4", "--format", "png", "--timings", "-o", "切片 文件夹", "照片.jpg"},
         Command::tiles,
         false,
         3,
         4,
         1,
         0xFFFFFF,
         true,
         kPngFormatText,
         true,
         "切片 文件夹",
         {"照片.jpg"}},
        {{"split", "-o", "-", "-"}, Command::split, false, 1, 1, 1, 0xFFFFFF, true, std::nullopt, false, "-", {"-"}},
        {{"join", "-o", "输出 文件.jpg", "图片 一.png"},
         Command::join,
         false,
         1,
         1,
         1,
         0xFFFFFF,
         true,
         std::nullopt,
         false,
         "输出 文件.jpg",
         {"图片 一.png"}},
    };
    for (const AcceptedCase& c : cases) {
        const ParsedCommandLine parsed = parseCommandLine(c.arguments);
        // The trace labels a case by its command and first argument. The size check keeps a
        // one-word list from reading past its end.
        SCOPED_TRACE(c.arguments.size() > 1 ? c.arguments[0] + " " + c.arguments[1] : c.arguments[0]);
        // ASSERT rather than EXPECT, so a refused case stops here and prints the parser's error
        // instead of comparing fields of options that were never filled.
        ASSERT_EQ(parsed.kind, Kind::run) << parsed.error;
        const Options& o = parsed.options;
        EXPECT_EQ(o.command, c.command);
        EXPECT_EQ(o.stacked, c.stacked);
        EXPECT_EQ(o.rows, c.rows);
        EXPECT_EQ(o.cols, c.cols);
        EXPECT_EQ(o.thickness, c.thickness);
        EXPECT_EQ(o.colour, c.colour);
        EXPECT_EQ(o.border, c.border);
        // format is an optional, so an absent value only equals std::nullopt, and a given one must
        // match the shared format text constant exactly.
        EXPECT_EQ(o.format, c.format);
        EXPECT_EQ(o.timings, c.timings);
        EXPECT_EQ(o.output, c.output);
        EXPECT_EQ(o.pictures, c.pictures);
    }
}

// A command line that must be refused; errorPart only has to occur somewhere in the message, not
// match all of it.
struct RefusedCase {
    std::vector<std::string> arguments;
    std::string errorPart;  // a part of the one-line error
};

// Each command has its own rules here. join needs one to four pictures, while split and tiles need
// exactly one. Number options are refused for zero, fractions, a unit suffix, negative values and
// 10001. Colours need exactly six hex digits. Options that belong to another command are named
// together with the command that refused them.
TEST(CliOptions, UsageErrorsSayWhatIsWrong) {
    const std::vector<RefusedCase> cases = {
        {{}, "no command"},
        {{"merge", "-o", "x", "a"}, "unknown command 'merge'"},
        {{"join", "a.jpg"}, "-o OUT"},
        {{"join", "-o"}, "-o needs"},
        {{"join", "-o", "", "a"}, "-o needs"},
        {{"join", "-o", "x"}, "one to four"},
        {{"join", "-o", "x", "1", "2", "3", "4", "5"}, "one to four"},
        {{"split", "-o", "x"}, "exactly one"},
        {{"split", "-o", "x", "a", "b"}, "exactly one"},
        {{"join", "--rows", "2", "-o", "x", "a"}, "unknown option '--rows' for join"},
        {{"split", "--stacked", "-o", "x", "a"}, "unknown option '--stacked' for split"},
        {{"split", "--rows", "0", "-o", "x", "a"}, "--rows needs"},
        {{"split", "--cols", "2.5", "-o", "x", "a"}, "--cols needs"},
        {{"split", "--rows", "10001", "-o", "x", "a"}, "--rows needs"},
        {{"split", "--rows"}, "--rows needs"},
        {{"join", "--thickness", "-1", "-o", "x", "a"}, "--thickness needs"},
        {{"join", "--thickness", "4px", "-o", "x", "a"}, "--thickness needs"},
        {{"join", "--colour", "FFF", "-o", "x", "a"}, "--colour needs"},
        {{"join", "--colour", "GG0000", "-o", "x", "a"}, "--colour needs"},
        {{"join", "--colour", "##FF0000", "-o", "x", "a"}, "--colour needs"},
        {{"join", "--colour", "-FFFFF", "-o", "x", "a"}, "--colour needs"},
        {{"join", "--format", "webp", "-o", "x", "a"}, "--format needs"},
        {{"join", "--format"}, "--format needs"},
        {{"join", "--bogus", "-o", "x", "a"}, "unknown option '--bogus'"},
        {{"tiles", "--rows", "3", "a.png"}, "no output folder given (-o FOLDER)"},
        {{"tiles", "-o"}, "-o needs the output folder"},
        {{"tiles", "-o", "x"}, "tiles takes exactly one picture"},
        {{"tiles", "-o", "x", "a", "b"}, "tiles takes exactly one picture"},
        {{"tiles", "--rows", "0", "-o", "x", "a"}, "--rows needs"},
        {{"tiles", "--cols", "1.5", "-o", "x", "a"}, "--cols needs"},
        {{"tiles", "--thickness", "2", "-o", "x", "a"}, "unknown option '--thickness' for tiles"},
        {{"tiles", "--colour", "FF0000", "-o", "x", "a"}, "unknown option '--colour' for tiles"},
        {{"tiles", "--no-border", "-o", "x", "a"}, "unknown option '--no-border' for tiles"},
        {{"tiles", "--stacked", "-o", "x", "a"}, "unknown option '--stacked' for tiles"},
    };
    for (const RefusedCase& c : cases) {
        const ParsedCommandLine parsed = parseCommandLine(c.arguments);
        std::string shown;
        // Every argument is followed by a space, so the trace shows the whole command line,
        // including empty arguments.
        for (const std::string& a : c.arguments) shown += a + " ";
        SCOPED_TRACE(shown);
        EXPECT_EQ(parsed.kind, Kind::usageError);
        // A substring search lets the message carry more detail than the case checks; on failure
        // the full message is printed.
        EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
        // Usage errors must fit on one line, so no newline may appear anywhere in the message.
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    }
}

// The given pictures' names followed by `count` more, p1 ... pN.
std::vector<std::string> withPictures(std::vector<std::string> arguments, int count) {
    // Appends the names p1 to pN, numbered from 1; with count 3, {"join"} becomes {"join", "p1",
    // "p2", "p3"}, and a count of 0 leaves the list unchanged.
    for (int k = 1; k <= count; ++k) arguments.push_back("p" + std::to_string(k));
    return arguments;
}

// The layout fields a join command line must produce; the cases expect gridColumns to be 2 when no
// --cols is given.
struct LayoutCase {
    std::vector<std::string> arguments;
    bool stacked, grid;
    int gridColumns;
    bool keepProportions;
};

// "--layout column" and "--stacked" set the same flag, so repeating either or mixing them is
// accepted. Only a genuinely different layout is refused. For join, --cols sets gridColumns, which
// may be 1 to 64, and it is allowed only with the grid layout. A grid allows 64 pictures, while
// row and column joins stay at four even with --keep-proportions.
TEST(CliOptions, JoinLayoutsColumnsAndKeptProportions) {
    const std::vector<LayoutCase> cases = {
        {withPictures({"join", "-o", "x"}, 1), false, false, 2, false},
        {withPictures({"join", "--layout", "row", "-o", "x"}, 4), false, false, 2, false},
        {withPictures({"join", "--layout", "column", "-o", "x"}, 2), true, false, 2, false},
        {withPictures({"join", "--stacked", "--layout", "column", "--stacked", "-o", "x"}, 1), true, false, 2, false},
        {withPictures({"join", "--layout", "grid", "-o", "x"}, 3), false, true, 2, false},
        {withPictures({"join", "--cols", "3", "--layout", "grid", "--keep-proportions", "-o", "x"}, 64), false, true, 3,
         true},
        {withPictures({"join", "--layout", "grid", "--cols", "64", "-o", "x"}, 1), false, true, 64, false},
        {withPictures({"join", "--keep-proportions", "--stacked", "-o", "x"}, 2), true, false, 2, true},
    };
    for (const LayoutCase& c : cases) {
        std::string shown;
        for (const std::string& a : c.arguments) shown += a + " ";
        SCOPED_TRACE(shown);
        const ParsedCommandLine parsed = parseCommandLine(c.arguments);
        ASSERT_EQ(parsed.kind, Kind::run) << parsed.error;
        EXPECT_EQ(parsed.options.stacked, c.stacked);
        EXPECT_EQ(parsed.options.grid, c.grid);
        EXPECT_EQ(parsed.options.gridColumns, c.gridColumns);
        EXPECT_EQ(parsed.options.keepProportions, c.keepProportions);
        EXPECT_EQ(parsed.options.cols, 1);  // the split's columns are not the grid's
    }
    // The refusals include a grid join with no pictures at all and a grid join with 65 pictures.
    // The --layout and --keep-proportions options belong to join only.
    const std::vector<RefusedCase> refused = {
        {withPictures({"join", "--layout", "diagonal", "-o", "x"}, 1), "--layout needs one of row, column, grid"},
        {{"join", "--layout"}, "--layout needs"},
        {withPictures({"join", "--stacked", "--layout", "grid", "-o", "x"}, 1), "two different layouts given"},
        {withPictures({"join", "--layout", "grid", "--layout", "row", "-o", "x"}, 1), "two different layouts given"},
        {withPictures({"join", "--cols", "3", "-o", "x"}, 1), "--cols needs --layout grid for join"},
        {withPictures({"join", "--layout", "grid", "--cols", "0", "-o", "x"}, 1), "--cols needs a whole number"},
        {withPictures({"join", "--layout", "grid", "--cols", "65", "-o", "x"}, 1), "--cols needs a whole number"},
        {withPictures({"join", "--layout", "grid", "-o", "x"}, 65), "a grid join takes one to 64 pictures"},
        {{"join", "--layout", "grid", "-o", "x"}, "a grid join takes one to 64 pictures"},
        {withPictures({"join", "--layout", "column", "-o", "x"}, 5), "one to four"},
        {withPictures({"join", "--keep-proportions", "-o", "x"}, 5), "one to four"},
        {withPictures({"split", "--layout", "grid", "-o", "x"}, 1), "unknown option '--layout' for split"},
        {withPictures({"split", "--keep-proportions", "-o", "x"}, 1), "unknown option '--keep-proportions' for split"},
        {withPictures({"tiles", "--layout", "grid", "-o", "x"}, 1), "unknown option '--layout' for tiles"},
    };
    for (const RefusedCase& c : refused) {
        std::string shown;
        for (const std::string& a : c.arguments) shown += a + " ";
        SCOPED_TRACE(shown);
        const ParsedCommandLine parsed = parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.kind, Kind::usageError);
        EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
    }
    // The usage text must document both new options, so help output cannot drift from what the
    // parser accepts.
    EXPECT_NE(usageText().find("--layout L"), std::string_view::npos);
    EXPECT_NE(usageText().find("--keep-proportions"), std::string_view::npos);
}

// --remove-overlap raises the picture limit of a row or column join from four to 64. A grid join
// with this option is refused.
TEST(CliOptions, RemoveOverlapTakesUpToSixtyFourPicturesInARowOrColumn) {
    for (const auto& arguments : {withPictures({"join", "--remove-overlap", "-o", "x"}, 1),
                                  withPictures({"join", "--stacked", "--remove-overlap", "-o", "x"}, 64)}) {
        const ParsedCommandLine parsed = parseCommandLine(arguments);
        ASSERT_EQ(parsed.kind, Kind::run) << parsed.error;
        EXPECT_TRUE(parsed.options.removeOverlap);
    }
    // Without the option, removeOverlap stays false even for a command line that is otherwise
    // accepted.
    EXPECT_FALSE(parseCommandLine(withPictures({"join", "-o", "x"}, 2)).options.removeOverlap);
    const std::vector<RefusedCase> refused = {
        {withPictures({"join", "--remove-overlap", "-o", "x"}, 65), "join --remove-overlap takes one to 64 pictures"},
        {withPictures({"join", "--layout", "grid", "--remove-overlap", "-o", "x"}, 2),
         "--remove-overlap needs --layout row or column"},
        {withPictures({"split", "--remove-overlap", "-o", "x"}, 1), "unknown option '--remove-overlap' for split"},
    };
    for (const RefusedCase& c : refused) {
        const ParsedCommandLine parsed = parseCommandLine(c.arguments);
        EXPECT_EQ(parsed.kind, Kind::usageError);
        EXPECT_NE(parsed.error.find(c.errorPart), std::string::npos) << parsed.error;
    }
}

// Each command is parsed twice, once plain and once with the flag, so the flag's only effect on
// Options is ignoreOrientation.
TEST(CliOptions, OrientationIsHonouredUnlessIgnored) {
    const std::vector<std::string> commands[] = {
        {"join", "-o", "x.jpg", "a.jpg", "b.jpg"},
        {"join", "--layout", "grid", "--keep-proportions", "-o", "x.jpg", "a.jpg"},
        {"split", "--rows", "2", "-o", "x.jpg", "a.jpg"},
        {"tiles", "--cols", "3", "-o", "folder", "a.jpg"},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0]);
        const ParsedCommandLine plain = parseCommandLine(command);
        ASSERT_EQ(plain.kind, Kind::run) << plain.error;
        EXPECT_FALSE(plain.options.ignoreOrientation);
        std::vector<std::string> ignoring = command;
        // Inserted directly after the command name, so it is read as an option and not as a
        // picture.
        ignoring.insert(ignoring.begin() + 1, "--ignore-orientation");
        const ParsedCommandLine parsed = parseCommandLine(ignoring);
        ASSERT_EQ(parsed.kind, Kind::run) << parsed.error;
        EXPECT_TRUE(parsed.options.ignoreOrientation);
        // The flag must not change the picture list parsed from the same command line.
        EXPECT_EQ(parsed.options.pictures, plain.options.pictures);
    }
    // It takes no value: what follows it is a picture.
    const ParsedCommandLine parsed = parseCommandLine({"split", "-o", "x", "--ignore-orientation", "p.jpg"});
    ASSERT_EQ(parsed.kind, Kind::run) << parsed.error;
    EXPECT_EQ(parsed.options.pictures, std::vector<std::string>{"p.jpg"});
    EXPECT_NE(usageText().find("--ignore-orientation"), std::string_view::npos);
}

// --help and --version decide the result even after an unknown option or a "-o" with no value.
// This holds only for arguments before "--".
TEST(CliOptions, HelpAndVersionWinOverEverythingBeforeTheSeparator) {
    EXPECT_EQ(parseCommandLine({"--help"}).kind, Kind::help);
    EXPECT_EQ(parseCommandLine({"-h"}).kind, Kind::help);
    EXPECT_EQ(parseCommandLine({"join", "--bogus", "--help"}).kind, Kind::help);
    EXPECT_EQ(parseCommandLine({"--version"}).kind, Kind::version);
    EXPECT_EQ(parseCommandLine({"split", "--version", "-o"}).kind, Kind::version);
    // After "--" it is the name of a picture.
    const ParsedCommandLine picture = parseCommandLine({"join", "-o", "x", "--", "--help"});
    ASSERT_EQ(picture.kind, Kind::run);
    EXPECT_EQ(picture.options.pictures, std::vector<std::string>{"--help"});
}

}  // namespace
}  // namespace pixmora::cli
