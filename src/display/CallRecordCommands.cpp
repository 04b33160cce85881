#include "display/CallRecordCommands.h"

#include "display/CallRecordText.h"

namespace torva {

namespace {

// How long the line must stay quiet before the records count as finished.
constexpr int kQuietSeconds = 1;

// The reader ends an answer at the first final code, and a record line can
// look like one. Whatever of the records is still coming must not reach the
// next command's answer: the purge before it drops only what has already
// arrived. Bounded, so an answer that never ends cannot hold the program.
void LetTheRecordsRunOut(SerialLink& serial) {
    char byte = 0;
    for (std::size_t discarded = 0; discarded < CommandExchange::kMaxAnswerBytes; ++discarded) {
        if (!serial.ReadByte(byte, kQuietSeconds)) return;
    }
}

}  // namespace

bool ReadCallRecords(Session& session, DisplayData& display, RecordLayout layout) {
    std::string answer;
    const bool answered = session.Exchange().QueryCommand(kReadCallRecords, answer);
    LetTheRecordsRunOut(session.Serial());
    if (!answered) return false;
    const std::optional<std::string> records = RecordTextOfAnswer(answer);
    if (!records) return false;
    display.CallLogText = layout == RecordLayout::BrokenAt70 ? WithLineBreaks(*records) : WithoutLineBreaks(*records);
    return true;
}

bool ClearCallRecords(Session& session, DisplayData& display, const std::function<void()>& erased) {
    if (!session.Exchange().SendCommand(kEraseCallRecords)) return false;
    display.CallLogText.clear();
    if (erased) erased();
    return ReadCallRecords(session, display, RecordLayout::AsSent);
}

}  // namespace torva
