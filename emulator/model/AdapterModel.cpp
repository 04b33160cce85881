#include "model/AdapterModel.h"

#include <algorithm>
#include <cctype>

#include "model/AdapterState.h"
#include "model/FirmwareTransfer.h"

namespace torva::emulator {

namespace {

// A real adapter's line buffer is small; a runaway line is cut off here.
constexpr std::size_t kMaxLine = 1024;

// The never-ending answer: information lines without a final result code.
// Every value follows " = ", so no CR "0" CR or CR LF "OK" CR LF can form.
std::string EndlessChunk() {
    std::string chunk;
    for (int i = 0; i < 24; ++i) chunk += "\r\nAT$X = 1";
    return chunk;
}

// An information line made of the command itself: the text before its
// "=" as the name, what follows as the value.
std::string InfoLineOf(const std::string& command) {
    const auto equals = command.find('=');
    if (equals == std::string::npos) return detail::InfoLine(command, "");
    return detail::InfoLine(command.substr(0, equals), command.substr(equals + 1));
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

}  // namespace

struct AdapterModel::State {
    AdapterOptions options;
    detail::AdapterState adapter;
    detail::CommandTable commands = detail::BuildCommandTable();

    std::string line;
    int lineCount = 0;
    std::vector<std::string> log;
    bool streaming = false;
    bool hungUp = false;
    double now = 0;  // seconds of model time, fed by Elapse
    detail::FirmwareTransfer transfer;
    int transfersEnded = 0;

    std::string FinalCode(bool ok) const {
        if (adapter.wordCodes) return ok ? "\r\nOK\r\n" : "\r\nERROR\r\n";
        return ok ? "0\r" : "\r\n4\r";
    }

    detail::Reply Dispatch(const std::string& command) {
        const std::string upper = Upper(command);
        std::string_view argument;
        const detail::Command* c = commands.Find(upper, argument);
        if (c == nullptr || (c->firmware12 && !adapter.HasFirmware12())) return detail::Reply::Error();
        return c->handler(adapter, argument);
    }

    // A fault set for the n-th line, or for every line equal to a text.
    static bool Hits(int at, const std::string& on, int n, const std::string& text) {
        return at == n || (!on.empty() && text == on);
    }

    std::string OnLine(const std::string& text) {
        const int n = ++lineCount;
        if (options.keepCommandLog) log.push_back(text);
        if (options.hangupAt == n) {
            hungUp = true;
            return {};
        }
        if (Hits(options.silentAt, options.silentOn, n, text)) return {};
        // Busy with a never-ending answer: the adapter hears but does not answer.
        if (streaming) return {};

        std::string out = adapter.echo ? text + "\r" : std::string();
        if (Hits(options.errorAt, options.errorOn, n, text)) return out + FinalCode(false);
        if (Hits(options.unframedErrorAt, options.unframedErrorOn, n, text)) {
            return out + (adapter.wordCodes ? "ERROR\r\n" : "4\r");
        }
        if (options.endlessAt == n) {
            streaming = true;
            return out;
        }
        if (Upper(text) == "AT&#R4") return StartDownload(out);
        const detail::Reply reply = Dispatch(text);
        if (Hits(options.infoLineAt, options.infoLineOn, n, text)) out += InfoLineOf(text);
        // The code takes the form in force after the command: ATV0 and AT&F
        // already answer in their new form.
        return out + reply.info + FinalCode(reply.ok);
    }

    std::string Code(DownloadReply reply) const {
        return reply == DownloadReply::Silent ? std::string() : FinalCode(reply == DownloadReply::Ok);
    }

    std::string StartDownload(const std::string& echo) {
        if (options.downloadAnswer == DownloadReply::Error) return echo + FinalCode(false);
        transfer.Begin(now, options.downloadSize, options.downloadSilenceSeconds, options.strayByteAfter);
        return options.downloadAnswer == DownloadReply::Silent ? std::string() : echo + FinalCode(true);
    }

    // The end of a transfer, when there is one: the new firmware after a
    // complete one, an incomplete one otherwise.
    std::string EndOfTransfer() {
        switch (transfer.CheckEnd(now)) {
            case detail::FirmwareTransfer::End::None: return {};
            case detail::FirmwareTransfer::End::NoData: ++transfersEnded; return {};
            case detail::FirmwareTransfer::End::Complete:
                ++transfersEnded;
                // An adapter that refuses the image stays incomplete.
                if (options.downloadFinal != DownloadReply::Error) adapter.version = options.downloadedVersion;
                return Code(options.downloadFinal);
            case detail::FirmwareTransfer::End::Partial: ++transfersEnded; return Code(DownloadReply::Error);
        }
        return {};
    }
};

AdapterModel::AdapterModel(AdapterOptions options) : state_(std::make_unique<State>()) {
    state_->options = std::move(options);
    auto& a = state_->adapter;
    a.echo = state_->options.echo;
    a.wordCodes = state_->options.wordCodes;
    a.version = state_->options.version;
    a.product = state_->options.product;
    a.lastCharges = state_->options.lastCharges;
    a.totalCharges = state_->options.totalCharges;
    a.callRecords = state_->options.callRecords;
    for (const detail::Setting& s : detail::Settings()) a.values[s.name] = s.demo;
    a.stored = a.values;
}

AdapterModel::~AdapterModel() = default;

std::string AdapterModel::Receive(std::string_view bytes, int lineSpeed) {
    State& s = *state_;
    if (s.hungUp) return {};
    const int want = s.options.answerSpeed;
    if (want != 0 && lineSpeed != 0 && lineSpeed != want) {
        // At the wrong speed the adapter hears noise, which also spoils any
        // half-received line.
        s.line.clear();
        return {};
    }

    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (s.transfer.Active()) {
            // A hang-up due in the middle of these bytes takes only those before it.
            std::string_view data = bytes.substr(i);
            const std::size_t hangupAfter = s.options.hangupAfterDataBytes;
            if (hangupAfter != 0) data = data.substr(0, hangupAfter - std::min(hangupAfter, s.transfer.Image().size()));
            const std::size_t taken = s.transfer.Take(data, s.now, out);
            // The old firmware is gone with the first byte of the new one.
            if (taken > 0) s.adapter.version = "ROM Version V0.00";
            i += taken;
            if (hangupAfter != 0 && s.transfer.Image().size() >= hangupAfter) {
                s.hungUp = true;
                break;
            }
            out += s.EndOfTransfer();
            if (i >= bytes.size()) break;
        }
        const char byte = bytes[i];
        if (s.hungUp) break;
        if (s.adapter.rawInput) {
            detail::RawInputResult r = s.adapter.rawInput(byte);
            out += r.output;
            if (r.done) s.adapter.rawInput = nullptr;
            continue;
        }
        if (byte == '\n') continue;
        if (byte != '\r') {
            if (s.line.size() < kMaxLine) s.line += byte;
            continue;
        }
        if (s.line.empty()) continue;
        const std::string text = std::move(s.line);
        s.line.clear();
        out += s.OnLine(text);
    }
    return out;
}

bool AdapterModel::Streaming() const { return state_->streaming && !state_->hungUp; }

std::string AdapterModel::NextStreamChunk() { return Streaming() ? EndlessChunk() : std::string(); }

std::string AdapterModel::Elapse(double seconds) {
    State& s = *state_;
    if (seconds > 0) s.now += seconds;
    return s.EndOfTransfer();
}

double AdapterModel::SecondsUntilDue() const { return state_->transfer.SecondsUntilDue(state_->now); }

bool AdapterModel::Downloading() const { return state_->transfer.Active(); }

int AdapterModel::TransfersEnded() const { return state_->transfersEnded; }

const std::string& AdapterModel::DownloadedImage() const { return state_->transfer.Image(); }

std::vector<AdapterModel::ReceivedChunk> AdapterModel::DownloadedChunks() const {
    std::vector<ReceivedChunk> chunks;
    for (const auto& c : state_->transfer.Chunks()) chunks.push_back({c.at, c.offset, c.length});
    return chunks;
}

bool AdapterModel::HungUp() const { return state_->hungUp; }

const std::vector<std::string>& AdapterModel::CommandLog() const { return state_->log; }

std::string AdapterModel::Value(const std::string& query) const {
    const auto& a = state_->adapter;
    std::string q = Upper(query);
    if (q == "ATI3") return a.version;
    if (q == "ATI4") return a.product;
    if (q == "AT$N0") {
        std::string lines;
        for (int i = 1; i <= 9; ++i) {
            const std::string name = "AT$N" + std::to_string(i);
            if (i > 1) lines += "\r\n";
            lines += name + " = " + a.values.at(name);
        }
        return lines;
    }
    if (!q.empty() && q.back() == '?') q.pop_back();
    const auto it = a.values.find(q);
    return it == a.values.end() ? std::string() : it->second;
}

std::string AdapterModel::StoredValue(const std::string& query) const {
    std::string q = Upper(query);
    if (!q.empty() && q.back() == '?') q.pop_back();
    const auto& stored = state_->adapter.stored;
    const auto it = stored.find(q);
    return it == stored.end() ? std::string() : it->second;
}

bool AdapterModel::Execute(const std::string& command) { return state_->Dispatch(command).ok; }

const std::string& AdapterModel::LastCharge(int port) const {
    return state_->adapter.lastCharges.at(static_cast<std::size_t>(port));
}

const std::string& AdapterModel::TotalCharge(int port) const {
    return state_->adapter.totalCharges.at(static_cast<std::size_t>(port));
}

const std::string& AdapterModel::CallRecords() const { return state_->adapter.callRecords; }

void AdapterModel::SetCallRecords(const std::string& records) { state_->adapter.callRecords = records; }

void AdapterModel::SetVersion(const std::string& versionText) { state_->adapter.version = versionText; }

bool AdapterModel::EchoOn() const { return state_->adapter.echo; }

bool AdapterModel::WordCodes() const { return state_->adapter.wordCodes; }

}  // namespace torva::emulator
