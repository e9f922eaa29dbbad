/*
 * Turns a composed picture into a file on disk, and the outcome into words for the user.
 * exportComposedPicture moves the picture into its result and passes it to saveComposedPicture.
 * That function refuses a picture with a compose problem or no bytes before touching the disk,
 * then writes through writeWholeFileReplacing. It maps any error code through writeFailureReason,
 * which falls back on systemErrorText for codes it has no wording of its own for.
 */
#include "export/picture_saving.h"

#include <string>
#include <utility>

#include "base/whole_file.h"
#include "base/text_conversion.h"

namespace pixmora {
namespace {

// The system's own text for an error, without the line break it ends with.
std::string systemErrorText(DWORD error) {
    wchar_t* buffer = nullptr;
    // FORMAT_MESSAGE_ALLOCATE_BUFFER makes the system allocate the text, so the address of buffer
    // is passed, cast, in place of a buffer, and the text must later be freed with LocalFree.
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    // A zero length means the system has no text for this code, and the result is then empty.
    std::wstring text = length && buffer ? std::wstring(buffer, length) : std::wstring();
    if (buffer) LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ')) text.pop_back();
    return wideToText(text);
}

}  // namespace

std::string writeFailureReason(DWORD error) {
    switch (error) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_FILE_NOT_FOUND:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_DRIVE: return "保存的文件夹不存在（可能已被删除、移动或断开），请重新选择保存位置";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return "文件或文件夹是只读的，或没有写入权限，请重新选择保存位置";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "文件正被其他程序使用，请关闭该程序后再保存";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "磁盘空间不足";
    case ERROR_DIRECTORY: return "保存路径是一个文件夹，不是文件";
    case ERROR_FILENAME_EXCED_RANGE: return "保存路径或文件名太长，请选择路径较短的保存位置";
    default: break;
    }
    // For an unlisted code the decimal code is always appended; without system text a generic
    // sentence stands before it.
    const std::string text = systemErrorText(error);
    const std::string code = "（错误代码 " + std::to_string(error) + "）";
    return text.empty() ? "写入文件时出错" + code : text + code;
}

SaveOutcome saveComposedPicture(const ComposedPicture& picture, std::string_view path) {
    // A picture with no problem recorded but no bytes is reported as an encoding failure, so the
    // user never sees success, or an empty reason, for a picture without bytes.
    if (picture.problem != ComposeProblem::none || picture.bytes.empty()) {
        const ComposeProblem problem =
            picture.problem == ComposeProblem::none ? ComposeProblem::encodingFailed : picture.problem;
        return {false, composeProblemText(problem)};
    }
    const DWORD error = writeWholeFileReplacing(path, picture.bytes);
    if (error != ERROR_SUCCESS) return {false, writeFailureReason(error)};
    return {true, {}};
}

ExportResult exportComposedPicture(ComposedPicture picture, std::string_view path, const PhaseObserver& observer) {
    // The outcome is filled in below, and the caller gets the picture back whether or not the
    // write succeeded.
    ExportResult result{std::move(picture), {}};
    composing::PhaseClock clock(observer);
    result.outcome = saveComposedPicture(result.picture, path);
    // Only a successful write reports the write phase to the observer; a failed save reports no
    // write time.
    if (result.outcome.written) clock.finished(ComposePhase::write);
    return result;
}

}  // namespace pixmora
