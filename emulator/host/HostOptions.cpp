/*
 * Turns the emulator's command line into a HostOptions and prints the help text. The parser walks
 * the arguments once, left to right, finds the branch for each flag and writes the value straight
 * into the options: what shapes the adapter's answers goes into the nested AdapterOptions, while
 * the link, the log, the holds and delays and the image file stay in the outer struct. Small
 * helpers check one value form each, and two tables map the fault flags to their fields. A refusal
 * is reported as false with a one-line text in error, so nothing here prints or exits.
 */
#include "host/HostOptions.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <ostream>
#include <initializer_list>
#include <utility>

namespace torva::emulator {

namespace {

// Accepts digits only, from first to last: from_chars skips no blanks and takes no plus sign, and
// the end check refuses a tail, so "12" gives 12 but "12ms", " 12" and "" fail. A number too large
// for int fails through ec. The value is assigned only on success, so a refused text leaves the
// caller's field as it was.
bool ParsePositive(const std::string& text, int& value) {
    int v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v <= 0) return false;
    value = v;
    return true;
}

// The match is exact and case-sensitive; any other word leaves reply untouched, and the caller
// words the error because only it knows which flag was given.
bool ParseReply(const std::string& text, DownloadReply& reply) {
    if (text == "ok") reply = DownloadReply::Ok;
    else if (text == "error") reply = DownloadReply::Error;
    else if (text == "none") reply = DownloadReply::Silent;
    else return false;
    return true;
}

// "N=TEXT" with N a port index 0 to 2; TEXT may be anything, even empty.
bool ParsePortText(const std::string& flag, const std::string& value, std::array<std::string, 3>& texts,
                   std::string& error) {
    // The length test must come first, as it guards the reads of the first two characters.
    // Limiting the digit to 0 to 2 is also what keeps the index below inside the array of three.
    if (value.size() < 2 || value[0] < '0' || value[0] > '2' || value[1] != '=') {
        error = flag + " needs PORT=TEXT with PORT 0 (data), 1 (TEL1) or 2 (TEL2), not '" + value + "'";
        return false;
    }
    // "2=30" puts "30" into texts[2]. For "1=" the substring starts exactly at the end, which is
    // allowed and gives the empty text.
    texts[static_cast<std::size_t>(value[0] - '0')] = value.substr(2);
    return true;
}

// The records come from a regular file of reasonable size: a FIFO or a
// device would hold the emulator before it ever makes its link.
bool ReadRecordsFile(const std::string& path, std::string& records, std::string& error) {
    constexpr off_t kMaxRecordsBytes = 1 << 20;
    struct stat st {};
    // stat follows symbolic links, so a link to a regular file is accepted, and it looks at the
    // path without opening it. That matters because merely opening a FIFO for reading can block
    // until a writer appears.
    if (stat(path.c_str(), &st) != 0) {
        error = "--records " + path + ": " + std::strerror(errno);
        return false;
    }
    // A file of exactly 1048576 bytes still passes; one byte more is refused.
    if (!S_ISREG(st.st_mode) || st.st_size > kMaxRecordsBytes) {
        error = "--records " + path + ": not a regular file of at most 1 MiB";
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "--records " + path + ": cannot be read";
        return false;
    }
    // Stream-buffer iterators copy each byte unformatted, so blanks, line ends and NUL bytes all
    // reach the records. An empty file gives empty records and still succeeds.
    records.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

// The faults that hit the K-th command line ("--error-at K") or every line
// equal to a text ("--error-on TEXT"), by their flags.
template <typename Field>
using FlagTable = std::initializer_list<std::pair<const char*, Field AdapterOptions::*>>;

// The array behind a braced initializer_list lives as long as the list object it initialises, here
// the whole program. Keep the tables as named namespace-scope objects: a copy of such a list does
// not extend the life of its array.
const FlagTable<int> kFaultAtLine = {
    {"--error-at", &AdapterOptions::errorAt},
    {"--silent-at", &AdapterOptions::silentAt},
    {"--hangup-at", &AdapterOptions::hangupAt},
    {"--endless-at", &AdapterOptions::endlessAt},
    {"--unframed-error-at", &AdapterOptions::unframedErrorAt},
    {"--info-line-at", &AdapterOptions::infoLineAt},
};
const FlagTable<std::string> kFaultOnText = {
    {"--error-on", &AdapterOptions::errorOn},
    {"--silent-on", &AdapterOptions::silentOn},
    {"--unframed-error-on", &AdapterOptions::unframedErrorOn},
    {"--info-line-on", &AdapterOptions::infoLineOn},
};

// Returns a pointer to member rather than a reference, so one lookup serves any AdapterOptions
// object. The null result for an unlisted flag tests as false, which lets the parser use the call
// directly as a branch condition. Field is deduced from the table, so the int and the text flags
// share this code.
template <typename Field>
Field AdapterOptions::*FieldOf(const FlagTable<Field>& table, const std::string& flag) {
    for (const auto& [name, field] : table)
        if (flag == name) return field;
    return nullptr;
}

}  // namespace

// Options are written as they are met, so after a false return those before the bad one are
// already set and the struct should not be used. A repeated flag simply overwrites the earlier
// value, and flags that are not given keep whatever the caller put there.
bool ParseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error) {
    AdapterOptions& a = options.adapter;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Help takes no value, so it has to be handled before the step that consumes one. Parsing
        // goes on afterwards: a bad option later in the line still makes the whole call fail.
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            continue;
        }
        if (flag.rfind("--", 0) != 0) {
            error = "unexpected argument: " + flag;
            return false;
        }
        // From here on each flag takes exactly one value, and this check runs before the flag is
        // recognised. An unknown flag in last place is therefore reported as needing a value, not
        // as unknown.
        if (i + 1 >= args.size()) {
            error = flag + " needs a value";
            return false;
        }
        // The next argument is taken whatever it looks like, so "--version --echo" sets the
        // version to "--echo". The increment makes the loop resume after the value.
        const std::string& value = args[++i];
        // Joins the check with its message, so a numeric branch needs only to return false. The
        // references to flag and value belong to the current turn of the loop.
        auto number = [&](int& target) {
            if (ParsePositive(value, target)) return true;
            error = flag + " needs a positive whole number, not '" + value + "'";
            return false;
        };
        if (flag == "--dir") {
            options.dir = value;
        } else if (flag == "--com") {
            if (!number(options.com)) return false;
            // Zero and negative numbers were already refused by the parse, so only the upper bound
            // is left to test.
            if (options.com > 9) {
                error = "--com must be 1 to 9";
                return false;
            }
        } else if (flag == "--echo") {
            // Both words are checked first because the assignment below only compares with "on"
            // and would take any other text as off.
            if (value != "on" && value != "off") {
                error = "--echo must be on or off";
                return false;
            }
            a.echo = value == "on";
        } else if (flag == "--codes") {
            if (value != "words" && value != "digits") {
                error = "--codes must be words or digits";
                return false;
            }
            a.wordCodes = value == "words";
        } else if (flag == "--version") {
            a.version = value;
        } else if (flag == "--product") {
            a.product = value;
        } else if (flag == "--speed") {
            if (!number(a.answerSpeed)) return false;
        } else if (const auto line = FieldOf(kFaultAtLine, flag)) {
            // line is a pointer to member, so this parses directly into the field the table names
            // for the flag.
            if (!number(a.*line)) return false;
        } else if (const auto text = FieldOf(kFaultOnText, flag)) {
            a.*text = value;
        } else if (flag == "--last-charge") {
            if (!ParsePortText(flag, value, a.lastCharges, error)) return false;
        } else if (flag == "--total-charge") {
            if (!ParsePortText(flag, value, a.totalCharges, error)) return false;
        } else if (flag == "--records") {
            if (!ReadRecordsFile(value, a.callRecords, error)) return false;
        } else if (flag == "--log") {
            options.logFile = value;
        } else if (flag == "--download-answer" || flag == "--download-final") {
            // Both arms name fields of the same type, so the conditional yields the field itself
            // and ParseReply writes into it.
            if (!ParseReply(value, flag == "--download-answer" ? a.downloadAnswer : a.downloadFinal)) {
                error = flag + " must be ok, none or error";
                return false;
            }
        } else if (flag == "--download-size" || flag == "--download-stray" || flag == "--download-hold-after" ||
                   flag == "--download-hangup-after") {
            // The four flags share one parse into an int, which is then widened; it is positive by
            // now, so the cast loses nothing. The last arm of the chain below has no test of its
            // own: a flag added to the condition above but not to the chain would land in
            // holdAfter.
            int n = 0;
            if (!number(n)) return false;
            (flag == "--download-size"           ? a.downloadSize
             : flag == "--download-stray"        ? a.strayByteAfter
             : flag == "--download-hangup-after" ? a.hangupAfterDataBytes
                                                 : options.holdAfter) = static_cast<std::size_t>(n);
        } else if (flag == "--download-silence") {
            int ms = 0;
            if (!number(ms)) return false;
            // Given in milliseconds but kept in seconds: 1500 becomes 1.5. Dividing by 1000.0
            // keeps the fraction, where an integer division would turn 500 into 0.
            a.downloadSilenceSeconds = ms / 1000.0;
        } else if (flag == "--download-hold") {
            if (!number(options.holdMs)) return false;
        } else if (flag == "--answer-delay") {
            if (!number(options.answerDelayMs)) return false;
        } else if (flag == "--download-version") {
            a.downloadedVersion = value;
        } else if (flag == "--save-image") {
            options.imageFile = value;
        } else {
            error = "unknown option: " + flag;
            return false;
        }
    }
    return true;
}

// The text is written by hand and not built from the parser or the fault tables, so a new flag, a
// changed limit or a changed default has to be entered here too. The caller picks the stream.
// Backslashes are doubled for the compiler: AT\\YN prints as AT\YN.
void PrintUsage(std::ostream& out) {
    out << "Usage: torva-emulator [options]\n"
           "Emulates the TORVA ISDN terminal adapter on a pseudo-terminal. Creates the\n"
           "symbolic link COM<n> to it, prints the link's full path as the first line,\n"
           "and answers AT commands until interrupted (SIGINT or SIGTERM).\n"
           "\n"
           "  --dir DIR          directory for the COM<n> link (default: current directory)\n"
           "  --com N            port number 1 to 9 (default 1)\n"
           "  --echo on|off      echo command lines at start (default on)\n"
           "  --codes words|digits  result codes OK/ERROR or 0/4 at start (default words)\n"
           "  --version TEXT     answer of ATI3 (default \"ROM Version V1.20\"; V0.00 is an\n"
           "                     incomplete firmware update, below V1.20 the 1.2 commands fail)\n"
           "  --product TEXT     answer of ATI4 (default \"TORVA ISDN TA\")\n"
           "  --speed BPS        the one line speed it answers at; other speeds get no answer\n"
           "                     (default: any)\n"
           "  --last-charge N=TEXT   answer of AT\\YN, the last call charge of port N\n"
           "                     (0 data port, 1 TEL1, 2 TEL2), any text (default 0, 30, 10)\n"
           "  --total-charge N=TEXT  answer of AT\\CN0, the accumulated charge of port N;\n"
           "                     AT\\CN1 sets it to 0 (default 80, 1250, 480)\n"
           "  --records FILE     the communication records AT\\H0 answers, the file's bytes as\n"
           "                     they stand (NUL bytes too); AT%Z erases them\n"
           "  --error-at K       answer the K-th command line with the error code\n"
           "  --silent-at K      answer the K-th command line with nothing, not even its echo\n"
           "  --error-on TEXT    answer every command line equal to TEXT with the error code\n"
           "  --silent-on TEXT   answer every command line equal to TEXT with nothing\n"
           "  --hangup-at K      hang up the line on the K-th command line and exit\n"
           "  --endless-at K     answer the K-th command line with text that never ends\n"
           "  --unframed-error-at K, --unframed-error-on TEXT  answer with the error code\n"
           "                     right after the echo, without its CR LF (\"4\" CR, or\n"
           "                     \"ERROR\" CR LF in word form): an ending the utility does not know\n"
           "  --info-line-at K, --info-line-on TEXT  carry the line out, but send an\n"
           "                     information line (CR LF name \" = \" value CR LF, taken from the\n"
           "                     command around its \"=\") before the final code\n"
           "  --answer-delay MS  send everything, echo included, MS milliseconds late (a slow\n"
           "                     adapter)\n"
           "  --log FILE         log the wire traffic: time, '>' in or '<' out, escaped bytes\n"
           "\n"
           "Firmware download (\"AT&#R4\" enters download mode):\n"
           "  --download-answer ok|none|error  answer to AT&#R4 (default ok; none: not even the echo)\n"
           "  --download-final ok|none|error   final code after a complete transfer (default ok);\n"
           "                     a transfer that stops short always ends with the error code\n"
           "  --download-size N  bytes expected; the transfer ends when they are in (default:\n"
           "                     only when the data stops)\n"
           "  --download-silence MS  the data has stopped after MS without a byte (default 2000)\n"
           "  --download-stray N send one stray byte once N data bytes have come\n"
           "  --download-hold-after N  stop reading once N data bytes have come ...\n"
           "  --download-hold MS ... for MS milliseconds (a held line; the utility's writes block)\n"
           "  --download-hangup-after N  hang up the line once N data bytes have come, and exit\n"
           "  --download-version TEXT  answer of ATI3 after a complete transfer\n"
           "                     (default \"ROM Version V1.30\"; a partial one gives V0.00)\n"
           "  --save-image FILE  save each received image to FILE, and to FILE.times one line\n"
           "                     per piece received: seconds since AT&#R4, offset, length\n"
           "  --help             show this text\n"
           "\n"
           "Command lines count from 1, every complete line heard at the right speed.\n";
}

}  // namespace torva::emulator
