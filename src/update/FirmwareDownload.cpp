#include "update/FirmwareDownload.h"

#include <cmath>
#include <optional>

#include "exchange/AnswerTimeLimit.h"
#include "shell/WaitTimer.h"

namespace torva {

namespace {

void Show(const std::function<void(const std::string&)>& hook, const std::string& text) {
    if (hook) hook(text);
}

template <typename Hook, typename... Arguments>
void Tell(const Hook& hook, Arguments... arguments) {
    if (hook) hook(arguments...);
}

// One download, in the order its steps run. A step that can end it returns
// the outcome it ends with, or nothing when the download goes on.
class DownloadSteps {
public:
    DownloadSteps(Session& session, Messages& messages, UpdateFile& file, const std::string& path,
                  const DownloadView& view)
        : session_(session),
          serial_(session.Serial()),
          link_(session.State()),
          messages_(messages),
          file_(file),
          path_(path),
          view_(view) {}

    DownloadOutcome Run() {
        link_.UpdateResult = true;
        const std::optional<std::uint64_t> size = file_.Size(path_);
        // A file that has gone since it was chosen stops the update before
        // the adapter is touched.
        if (!size) {
            ShowFileReadError(messages_);
            return DownloadOutcome::FileGone;
        }
        if (!file_.Open(path_)) RefuseTheFile();
        Tell(view_.EnterPhase, DownloadPhase::Command);
        if (const auto end = PutTheAdapterIntoDownloadMode()) return *end;
        StartWait(link_, session_.GetClock());
        Tell(view_.EnterPhase, DownloadPhase::Settle);
        const std::string image = ReadTheFile(*size);
        if (!LetTheAdapterSettle()) return DownloadOutcome::Stopped;
        if (!link_.UpdateResult) return DownloadOutcome::FileRefused;
        file_.Close();
        StartTheTransfer();
        if (const auto end = SendTheBlocks(image, *size)) return *end;
        Tell(view_.EnterPhase, DownloadPhase::Acknowledgement);
        return AwaitTheAcknowledgement();
    }

private:
    // A refused file is reported and closed; the download goes on up to the
    // settle wait and then ends without sending data.
    void RefuseTheFile() {
        ShowFileReadError(messages_);
        file_.Close();
        link_.UpdateResult = false;
    }

    std::optional<DownloadOutcome> PutTheAdapterIntoDownloadMode() {
        if (!serial_.WriteBytewise(download::kCommandLine)) {
            ShowAtCommandError(messages_);
            return DownloadOutcome::CommandNotWritten;
        }
        const bool fellSilent = CollectTheAnswer();
        if (answer_.find("ERROR") != std::string::npos) {
            ShowAtCommandError(messages_);
            return DownloadOutcome::CommandRefused;
        }
        if (!fellSilent) return DownloadOutcome::AnswerEndless;
        return std::nullopt;
    }

    // Every byte until one second passes without one, within the overall
    // bound of every answer (a working adapter answers with a few bytes
    // within a second). False when the answer was cut off at that bound.
    bool CollectTheAnswer() {
        const AnswerTimeLimit limit(session_.GetClock());
        for (;;) {
            char byte = 0;
            if (!serial_.ReadByte(byte, download::kAnswerSilenceSeconds)) return true;
            answer_ += byte;
            if (answer_.size() >= CommandExchange::kMaxAnswerBytes || limit.Reached()) return false;
        }
    }

    std::string ReadTheFile(std::uint64_t size) {
        Show(view_.ShowPhase, "ファイル読み込み中．．．");
        if (view_.ShowProgress) view_.ShowProgress(false);
        serial_.Yield();
        std::string image;
        if (file_.IsOpen() && !file_.ReadWhole(size, image)) RefuseTheFile();
        serial_.Yield();
        return image;
    }

    // Counted from the end of the answer to the download command, not from
    // the end of the file read. False when the user stopped it.
    bool LetTheAdapterSettle() {
        Clock& clock = session_.GetClock();
        while (WaitElapsed(link_, clock) < download::kSettleSeconds) {
            if (StopRequested()) return false;
            clock.SleepMilliseconds(download::kSettleStepMs);
        }
        return true;
    }

    bool StopRequested() const { return view_.StopRequested && view_.StopRequested(); }

    void StartTheTransfer() {
        Show(view_.ShowPhase, "バージョンアップ実行中．．．");
        if (view_.ShowProgress) view_.ShowProgress(true);
        Tell(view_.EnterPhase, DownloadPhase::Transfer);
        serial_.SetPortTimeouts(download::kWriteMsPerByte, download::kWriteConstantMs);
        serial_.PurgeInput();
        link_.DeviceMode = LinkState::UpdateIncomplete;
    }

    std::optional<DownloadOutcome> SendTheBlocks(const std::string& image, std::uint64_t size) {
        for (std::uint64_t offset = 0; offset < size; offset += download::kBlockBytes) {
            // Anything from the adapter in the middle of the transfer means
            // it gave up on it.
            if (serial_.ClearPortErrors()) return DownloadOutcome::AdapterSpoke;
            if (StopRequested()) return DownloadOutcome::Stopped;
            Show(view_.ShowPercentage, DownloadPercentage(offset + 1, size));
            Tell(view_.BlockStarting, offset, DownloadPercent(offset + 1, size));
            const std::string block = image.substr(static_cast<std::size_t>(offset), download::kBlockBytes);
            if (!serial_.WriteText(block)) return DownloadOutcome::BlockNotWritten;
            Tell(view_.BlockSent, offset + block.size());
        }
        return std::nullopt;
    }

    DownloadOutcome AwaitTheAcknowledgement() {
        if (!session_.Exchange().ReadResponse(answer_)) return DownloadOutcome::NotAcknowledged;
        link_.DeviceMode = LinkState::Normal;
        return DownloadOutcome::Acknowledged;
    }

    Session& session_;
    SerialLink& serial_;
    LinkState& link_;
    Messages& messages_;
    UpdateFile& file_;
    const std::string& path_;
    const DownloadView& view_;
    // Every byte after the download command, the final answer included.
    std::string answer_;
};

}  // namespace

int DownloadPercent(std::uint64_t firstByte, std::uint64_t size) {
    return static_cast<int>(std::floor(static_cast<double>(firstByte) / static_cast<double>(size) * 100.0));
}

std::string DownloadPercentage(std::uint64_t firstByte, std::uint64_t size) {
    return " " + std::to_string(DownloadPercent(firstByte, size));
}

DownloadOutcome RunFirmwareDownload(Session& session, Messages& messages, UpdateFile& file, const std::string& path,
                                    const DownloadView& view) {
    const DownloadOutcome outcome = DownloadSteps(session, messages, file, path, view).Run();
    LinkState& link = session.State();
    if (outcome != DownloadOutcome::Acknowledged) link.UpdateResult = false;
    CloseFirmwareDownload(link, file);
    return outcome;
}

void CloseFirmwareDownload(LinkState& link, UpdateFile& file) {
    if (link.DeviceMode != LinkState::Normal) link.UpdateResult = false;
    file.Close();
}

}  // namespace torva
