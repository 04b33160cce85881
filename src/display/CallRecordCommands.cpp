#include "display/CallRecordCommands.h"

#include "display/CallRecordText.h"
#include "exchange/AnswerTimeLimit.h"

namespace torva {

namespace {

// How long the line must stay quiet before the records count as finished:
// the shortest time-out a read has.
constexpr int kQuietSeconds = 1;

// The reader ends an answer at the first final code, and a record line can
// look like one. Whatever of the records is still coming must not reach the
// next command's answer: the purge before it drops only what has already
// arrived. The drain shares the answer's overall limit, started before the
// query, so an adapter that trickles without end holds the program no longer
// than any other answer; the size cap keeps a fast flood from running on.
void LetTheRecordsRunOut(SerialLink& serial, const AnswerTimeLimit& limit) {
    char byte = 0;
    for (std::size_t discarded = 0; discarded < CommandExchange::kMaxAnswerBytes && !limit.Reached(); ++discarded) {
        if (!serial.ReadByte(byte, kQuietSeconds)) return;
    }
}

}  // namespace

bool ReadCallRecords(Session& session, DisplayData& display, RecordLayout layout) {
    const AnswerTimeLimit limit(session.GetClock());
    std::string answer;
    const bool answered = session.Exchange().QueryCommand(kReadCallRecords, answer);
    LetTheRecordsRunOut(session.Serial(), limit);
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
