#include "update/FirmwareDownload.h"

#include <cmath>

#include "exchange/AnswerTimeLimit.h"
#include "shell/WaitTimer.h"

namespace torva {

namespace {

void Show(const std::function<void(const std::string&)>& hook, const std::string& text) {
    if (hook) hook(text);
}

enum class Answer { Taken, Refused, Endless };

// The answer to the download command: every byte until one second passes
// without one, within the overall bound of every answer (a working adapter
// answers with a few bytes within a second).
Answer CollectAnswer(SerialLink& serial, std::string& answer) {
    const AnswerTimeLimit limit(serial.GetClock());
    for (;;) {
        char byte = 0;
        if (!serial.ReadByte(byte, download::kAnswerSilenceSeconds)) break;
        answer += byte;
        if (answer.size() >= CommandExchange::kMaxAnswerBytes || limit.Reached()) {
            return answer.find("ERROR") != std::string::npos ? Answer::Refused : Answer::Endless;
        }
    }
    return answer.find("ERROR") != std::string::npos ? Answer::Refused : Answer::Taken;
}

}  // namespace

std::string DownloadPercentage(std::uint64_t firstByte, std::uint64_t size) {
    const double percent = std::floor(static_cast<double>(firstByte) / static_cast<double>(size) * 100.0);
    return " " + std::to_string(static_cast<long long>(percent));
}

void RunFirmwareDownload(Session& session, Messages& messages, UpdateFile& file, const std::string& path,
                         const DownloadView& view) {
    SerialLink& serial = session.Serial();
    LinkState& link = session.State();
    Clock& clock = session.GetClock();
    const auto fail = [&link, &file] {
        link.UpdateResult = false;
        CloseFirmwareDownload(link, file);
    };
    // A refused file is reported and closed; the download goes on up to
    // the settle wait and then ends without sending data.
    const auto refuseFile = [&messages, &link, &file] {
        ShowFileReadError(messages);
        file.Close();
        link.UpdateResult = false;
    };

    link.UpdateResult = true;
    // A file that has gone since it was chosen stops the update before the
    // adapter is touched.
    const auto size = file.Size(path);
    if (!size) {
        ShowFileReadError(messages);
        return fail();
    }
    if (!file.Open(path)) refuseFile();

    if (!serial.WriteBytewise(download::kCommandLine)) {
        ShowAtCommandError(messages);
        return fail();
    }
    std::string answer;
    switch (CollectAnswer(serial, answer)) {
        case Answer::Refused: ShowAtCommandError(messages); return fail();
        case Answer::Endless: return fail();
        case Answer::Taken: break;
    }

    StartWait(link, clock);
    Show(view.ShowPhase, "ファイル読み込み中．．．");
    if (view.ShowProgress) view.ShowProgress(false);
    serial.Yield();
    std::string image;
    if (file.IsOpen() && !file.ReadWhole(*size, image)) refuseFile();
    serial.Yield();
    while (WaitElapsed(link, clock) < download::kSettleSeconds) clock.SleepMilliseconds(download::kSettleStepMs);
    if (!link.UpdateResult) return fail();
    file.Close();

    Show(view.ShowPhase, "バージョンアップ実行中．．．");
    if (view.ShowProgress) view.ShowProgress(true);
    serial.SetPortTimeouts(download::kWriteMsPerByte, download::kWriteConstantMs);
    serial.PurgeInput();
    link.DeviceMode = LinkState::UpdateIncomplete;
    for (std::uint64_t offset = 0; offset < *size; offset += download::kBlockBytes) {
        // Anything from the adapter in the middle of the transfer means it
        // gave up on it.
        if (serial.ClearPortErrors()) return fail();
        Show(view.ShowPercentage, DownloadPercentage(offset + 1, *size));
        if (!serial.WriteText(image.substr(static_cast<std::size_t>(offset), download::kBlockBytes))) return fail();
    }
    if (session.Exchange().ReadResponse(answer)) link.DeviceMode = LinkState::Normal;
    CloseFirmwareDownload(link, file);
}

void CloseFirmwareDownload(LinkState& link, UpdateFile& file) {
    if (link.DeviceMode != LinkState::Normal) link.UpdateResult = false;
    file.Close();
}

}  // namespace torva
