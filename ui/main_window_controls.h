#pragma once
// The main window's vocabulary: the name of every control, by which the code
// addresses it, and every text the window starts with. The layout builds the
// window from these constants, the event table, the handlers and the drop
// routing address the controls through them, and the tests use them, so each
// name and each text is written here and nowhere else in the program.
//
// Names are UTF-8, as the control registry holds them; texts are UTF-8 as the
// controls show them.
//
// It includes nothing of the program, so every part that works on the window
// can include it, from the drop routing and the join and split handlers up to
// the program's root (app/), without depending on any of the others.
#include <array>
#include <cstddef>
#include <string_view>

namespace pixmora::ui {

using ControlName = std::string_view;

inline constexpr std::string_view kWindowTitle = "Zarvo专版（Pixmora）1.0";

// ---- The tab control, beneath everything on its two pages.
inline constexpr ControlName kTabs = "选择夹1";
inline constexpr std::string_view kJoinPageCaption = "拼图";
inline constexpr std::string_view kSplitPageCaption = "分图";

// ---- Settings shared by both pages, right of the tab control.
inline constexpr ControlName kThicknessCaption = "透明标签1";
inline constexpr std::string_view kThicknessCaptionText = "分割线大小";
// The divider and cut-line thickness, in pixels; its spinner steps it by one.
inline constexpr ControlName kThicknessBox = "调节器";
inline constexpr std::string_view kThicknessDefault = "1";
inline constexpr ControlName kColourCaption = "透明标签4";
inline constexpr std::string_view kColourCaptionText = "分割线颜色";
inline constexpr ControlName kColourPicker = "颜色选择";
// Ticked: bars also run along the bottom and right edges.
inline constexpr ControlName kBorderToggle = "生成边线";
inline constexpr std::string_view kBorderToggleText = "是否生成边线";

// ---- Captions shared by the twin buttons of the two pages.
inline constexpr std::string_view kClearText = "清空";
inline constexpr std::string_view kRegenerateText = "重新生成";
inline constexpr std::string_view kSaveText = "保存";
inline constexpr std::string_view kChooseOutputText = "选择保存位置";
// The text of both output path boxes until a folder has been chosen.
inline constexpr std::string_view kNoOutputChosenText = "请选择保存位置";

// ---- Join page.
inline constexpr std::size_t kSlotCount = 4;
// Slot i's label shows the name of the file in slot i, or its default text
// while the slot counts as empty.
inline constexpr std::array<ControlName, kSlotCount> kSlotLabels = {"地框1", "地框2", "地框3", "地框4"};
inline constexpr std::array<std::string_view, kSlotCount> kSlotLabelDefaults = {"图片1", "图片2", "图片3", "图片4"};
// Slot i's picture box, onto which its picture is dropped.
inline constexpr std::array<ControlName, kSlotCount> kSlotPictures = {"图片框1", "图片框2", "图片框3", "图片框4"};
inline constexpr ControlName kJoinHint = "透明标签5";
inline constexpr std::string_view kJoinHintText = "请将需要处理的图片按顺序拖入下面的图框中";
inline constexpr ControlName kJoinClear = "清空";
inline constexpr ControlName kJoinRegenerate = "重新生成";
inline constexpr ControlName kJoinSave = "保存";
// The radio buttons: pictures side by side (ticked at start) or stacked.
inline constexpr ControlName kSideBySide = "横拼";
inline constexpr std::string_view kSideBySideText = "横拼";
inline constexpr ControlName kStacked = "竖拼";
inline constexpr std::string_view kStackedText = "竖拼";
// The third, below them: the pictures in two columns and two rows, slot 1 to 4
// left to right and top to bottom.
inline constexpr ControlName kGrid = "田字拼";
inline constexpr std::string_view kGridText = "田字拼";
// Ticked: no picture is distorted, each keeps its proportions.
inline constexpr ControlName kKeepProportions = "保持比例";
inline constexpr std::string_view kKeepProportionsText = "保持比例";
// Ticked: overlapping screenshots side by side or stacked become one long
// picture, their repeated bars and shared rows kept once. Not for 田字拼:
// disabled while it is ticked.
inline constexpr ControlName kRemoveOverlap = "去除重叠";
inline constexpr std::string_view kRemoveOverlapText = "去除重叠";
inline constexpr ControlName kJoinOutputBox = "保存框";
inline constexpr ControlName kJoinChooseOutput = "保存位";
inline constexpr ControlName kJoinPreview = "图片框存";

// ---- Split page.
// The source's label shows the dropped file's name, or its default text.
inline constexpr ControlName kSplitSourceLabel = "地框5";
inline constexpr std::string_view kSplitSourceLabelDefault = "图片拖入";
inline constexpr ControlName kRowCountCaption = "透明标签2";
inline constexpr std::string_view kRowCountCaptionText = "横向分割数：";
// How many horizontal bands (rows) and vertical bands (columns) the picture is cut into.
inline constexpr ControlName kRowCountBox = "横数量";
inline constexpr ControlName kColumnCountCaption = "透明标签3";
inline constexpr std::string_view kColumnCountCaptionText = "竖向分割数：";
inline constexpr ControlName kColumnCountBox = "竖数量";
inline constexpr std::string_view kCountDefault = "1";
inline constexpr ControlName kSplitHint = "透明标签6";
inline constexpr std::string_view kSplitHintText = "请将需要处理的图片拖入下面的图框中";
inline constexpr ControlName kSplitSourcePicture = "图片框5";
inline constexpr ControlName kSplitClear = "清空1";
inline constexpr ControlName kSplitRegenerate = "重新生成1";
inline constexpr ControlName kSplitSave = "保存1";
// Saves the source cut into its tiles, one file each, beside the chosen output path.
inline constexpr ControlName kSplitSaveTiles = "保存切片1";
inline constexpr std::string_view kSaveTilesText = "保存切片";
inline constexpr ControlName kSplitOutputBox = "保存框1";
inline constexpr ControlName kSplitChooseOutput = "保存位1";
inline constexpr ControlName kSplitPreview = "图片框存1";

// ---- Along the bottom of the window, below the tab control: one line saying
// what the last picture put in gave (its size, or why it gave none) and where
// the last save went. Empty at start.
inline constexpr ControlName kStatusLine = "状态栏";

// Every name above, each once: the window has exactly these controls.
inline constexpr auto kControlNames = std::to_array<ControlName>({
    kTabs,
    kThicknessCaption,
    kThicknessBox,
    kColourCaption,
    kColourPicker,
    kBorderToggle,
    kSlotLabels[0],
    kSlotLabels[1],
    kSlotLabels[2],
    kSlotLabels[3],
    kSlotPictures[0],
    kSlotPictures[1],
    kSlotPictures[2],
    kSlotPictures[3],
    kJoinHint,
    kJoinClear,
    kJoinRegenerate,
    kJoinSave,
    kSideBySide,
    kStacked,
    kGrid,
    kKeepProportions,
    kRemoveOverlap,
    kJoinOutputBox,
    kJoinChooseOutput,
    kJoinPreview,
    kSplitSourceLabel,
    kRowCountCaption,
    kRowCountBox,
    kColumnCountCaption,
    kColumnCountBox,
    kSplitHint,
    kSplitSourcePicture,
    kSplitClear,
    kSplitRegenerate,
    kSplitSave,
    kSplitSaveTiles,
    kSplitOutputBox,
    kSplitChooseOutput,
    kSplitPreview,
    kStatusLine,
});

// ---- Right-click menus and keyboard shortcuts. Each picture box of a slot or
// of the split source: paste, remove. Each preview: copy, save (kSaveText),
// save as. Ctrl+C copies the preview on show, Ctrl+V pastes into that tab.
inline constexpr std::string_view kPasteText = "粘贴";
inline constexpr std::string_view kRemoveText = "移除";
// In a join slot's menu: the slot's picture one place to the left or right.
inline constexpr std::string_view kMoveLeftText = "左移";
inline constexpr std::string_view kMoveRightText = "右移";
inline constexpr std::string_view kCopyText = "复制";
inline constexpr std::string_view kSaveAsText = "另存为…";
inline constexpr char kCopyKey = 'C';
inline constexpr char kPasteKey = 'V';

// ---- Keyboard shortcuts of the tab on show: Ctrl+S saves ("保存"), F5
// regenerates ("重新生成"), Ctrl+O opens pictures into the slots as a drop of
// them would.
inline constexpr char kSaveKey = 'S';
inline constexpr char kOpenKey = 'O';
inline constexpr int kRegenerateFunctionKey = 5;  // F5

}  // namespace pixmora::ui
