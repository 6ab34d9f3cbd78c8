/*
 * Turns an element file into groups handed one at a time to a callback. The file and text entry
 * points both open a stream and go through readElementStream, which wraps it in a ByteSource,
 * tells the format from the bytes read ahead and picks the three-line, two-line or OMM reader. The
 * line readers draw on LineReader and stop quietly when the callback returns false. The OMM path
 * first gathers the whole document into one string. A read error or a stop request while bytes are
 * being read makes the result false, whereas bad content is reported as a group.
 */
#include "engine/element_file.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

#include "engine/element_checks.h"
#include "engine/element_format.h"
#include "engine/omm_csv.h"
#include "engine/omm_json.h"
#include "engine/omm_record.h"
#include "engine/omm_xml.h"
#include "engine/stop_request.h"
#include "engine/two_line_elements.h"

namespace orbilo {

namespace {

// The file's bytes, with its start read ahead to tell the kind of file (up to
// the end of its first line that is neither blank nor a comment), then handed
// out again. A request to stop ends the bytes as a failed read does, so that
// a file without end (/dev/zero) is left at once.
class ByteSource {
public:
    // Reads ahead until the first line that can tell the format. The limit bounds memory when a
    // file has no line feeds or opens with endless comments; the format is then judged from what
    // was read.
    explicit ByteSource(std::FILE* file) : file_(file) {
        constexpr size_t kHeadMax = 65536;
        size_t lineStart = 0;
        int c = 0;
        // The size is tested before the byte is taken, so a byte is not lost between head_ and the
        // stream when the limit is reached.
        while (head_.size() < kHeadMax && (c = fileByte()) != EOF) {
            head_.push_back(static_cast<char>(c));
            if (c != '\n') continue;
            // Without stepping over the mark, a comment on the first line would not have its '#'
            // in the first column and would end the read-ahead too early.
            if (lineStart == 0 && startsWithByteOrderMark()) lineStart = kUtf8ByteOrderMark.size();
            const std::string_view line = std::string_view(head_).substr(lineStart);
            if (!isBlankLine(line) && !isCommentLine(line)) break;
            lineStart = head_.size();
        }
        // Looked up again because the loop notices the mark only at a line feed, which a one-line
        // file may not have.
        next_ = startsWithByteOrderMark() ? kUtf8ByteOrderMark.size() : 0;
    }

    // The start of the file after a byte-order mark.
    std::string_view head() const { return std::string_view(head_).substr(next_); }

    // Order matters: the pushed-back byte comes first, then the rest of head_, then the stream.
    // Bytes go out as unsigned values, so 0xFF cannot be mistaken for EOF.
    int get() {
        if (pushedBack_ != EOF) return std::exchange(pushedBack_, EOF);
        if (next_ < head_.size()) return static_cast<unsigned char>(head_[next_++]);
        return fileByte();
    }
    // There is one slot, so a second unget before the next get would overwrite the first.
    void unget(int c) { pushedBack_ = c; }

    // The rest of the file; false when it holds more than maxBytes or a read fails.
    bool readRest(std::string& out, size_t maxBytes) {
        // Takes what is left of head_ but not a pushed-back byte, so this must not follow an unget
        // that has not been read again.
        out.assign(head_, next_);
        next_ = head_.size();
        char chunk[65536];
        size_t n = 0;
        while (out.size() <= maxBytes && !stopped() && (n = std::fread(chunk, 1, sizeof chunk, file_)) > 0)
            out.append(chunk, n);
        // Too large and failed both give false; the caller tells them apart with failed().
        return out.size() <= maxBytes && !failed();
    }

    bool failed() const { return std::ferror(file_) != 0 || stopped_; }

private:
    int fileByte() { return stopped() ? EOF : std::getc(file_); }
    // Latches the first stop request seen, so that failed() goes on reporting it after the bytes
    // have ended.
    bool stopped() {
        if (!stopped_ && stopRequested()) stopped_ = true;
        return stopped_;
    }

    bool startsWithByteOrderMark() const {
        return std::string_view(head_).substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark;
    }

    std::FILE* file_;
    std::string head_;
    size_t next_ = 0;
    int pushedBack_ = EOF;
    bool stopped_ = false;
};

// Reads the lines of an element-line file, skipping comment lines, and
// counts the file's lines. A line is read to its line feed whatever its
// length, so a long one cannot put the lines after it out of step, but only
// its first kElementLineKept characters are kept.
class LineReader {
public:
    explicit LineReader(ByteSource& source) : source_(source) {}

    // The next line that is not a comment, without its line ending. False at
    // the end of the file (nothing read) or on a read error.
    bool next(std::string& line, long& lineNumber) {
        while (nextLine(line, lineNumber))
            if (!isCommentLine(line)) return true;
        return false;
    }

    bool failed() const { return source_.failed(); }

private:
    // Comment lines are counted here too, which keeps the numbers equal to those of the file. A
    // last line without a line feed is still delivered, but one cut short by an error or a stop is
    // not.
    bool nextLine(std::string& line, long& lineNumber) {
        line.clear();
        lineNumber = nextLine_;
        bool any = false;
        for (int c = source_.get(); c != EOF; c = source_.get()) {
            any = true;
            if (c == '\n') break;
            if (c == '\r') {
                // Only a carriage return directly before a line feed is dropped: "AB\r\n" gives
                // "AB", while "A\rB" keeps all three characters because the byte after it is put
                // back.
                const int after = source_.get();
                if (after == '\n') break;
                if (after != EOF) source_.unget(after);
            }
            if (line.size() < kElementLineKept) line.push_back(static_cast<char>(c));
        }
        if (!any) return false;
        ++nextLine_;
        return !failed();
    }

    ByteSource& source_;
    long nextLine_ = 1;
};

}  // namespace

void satNameFromNumber(long long catalogueNumber, char (&name)[kSatNameMax + 1]) {
    // A long long needs at most 20 characters with its sign, so the number is not cut.
    std::snprintf(name, sizeof name, "%lld", catalogueNumber);
}

// Blanks are trimmed after the cut at 23 bytes, so a cut that falls just behind a space leaves
// none at the end. "0 HST   " becomes "HST".
void satNameFromLine(std::string_view line, char (&name)[kSatNameMax + 1]) {
    if (line.substr(0, 2) == "0 ") line.remove_prefix(2);
    size_t n = 0;
    while (n < line.size() && n < kSatNameMax) {
        const auto c = static_cast<unsigned char>(line[n]);
        if (c < 32 || c > 126) break;
        ++n;
    }
    while (n > 0 && line[n - 1] == ' ') --n;
    std::memcpy(name, line.data(), n);
    name[n] = '\0';
}

namespace {

// The elements of one group's two lines, checked beyond their fields.
void readElementLines(ElementGroup& group, std::string_view line1, std::string_view line2) {
    group.kind = looksLikeElementLines(line1, line2) ? GroupKind::ElementSet : GroupKind::Other;
    group.problem = elementLinesProblem(line1, line2);
    // Recorded only: a mismatch does not keep the elements from being parsed.
    group.checksumsMatch = elementLineChecksumMatches(line1) && elementLineChecksumMatches(line2);
    // When the field parser refuses the lines, problem stays empty and the failure message carries
    // no reason.
    if (!group.problem.empty() || !parseTwoLineElements(group.elements, line1, line2)) return;
    group.problem = elementSetProblem(group.elements);
    group.parsed = group.problem.empty();
}

// Lines at the end that do not make a whole group.
ElementGroup leftover(ElementGroup group, int lines) {
    // The group is taken by value with its name and line number already set, so the message can
    // still say where the lines began.
    group.kind = GroupKind::Leftover;
    group.problem = lines == 1 ? "the last line does not make a whole group"
                               : "the last " + std::to_string(lines) + " lines do not make a whole group";
    return group;
}

bool readThreeLineGroups(ByteSource& source, const ElementGroupHandler& onGroup) {
    LineReader reader(source);
    std::string nameLine, line1, line2;
    long nameLineNumber = 0, unused = 0;
    bool first = true;
    while (reader.next(nameLine, nameLineNumber)) {
        // After the first group a blank line is taken as a name line, which keeps the strict count
        // of three.
        if (first && isBlankLine(nameLine)) continue;  // blank lines before the first group
        first = false;
        ElementGroup group;
        group.lineNumber = nameLineNumber;
        satNameFromLine(nameLine, group.name);
        const bool hasLine1 = reader.next(line1, unused);
        if (!hasLine1 || !reader.next(line2, unused)) {
            // A short group caused by a read error is not reported as leftover, and neither are
            // trailing lines that are all blank.
            if (!reader.failed() && (!isBlankLine(nameLine) || (hasLine1 && !isBlankLine(line1))))
                onGroup(leftover(group, hasLine1 ? 2 : 1));
            break;
        }
        readElementLines(group, line1, line2);
        if (!onGroup(group)) break;
    }
    return !reader.failed();
}

// Groups of two element lines; the catalogue number names the satellite.
bool readTwoLineGroups(ByteSource& source, const ElementGroupHandler& onGroup) {
    LineReader reader(source);
    std::string line1, line2;
    long line1Number = 0, unused = 0;
    while (reader.next(line1, line1Number)) {
        if (isBlankLine(line1)) continue;
        ElementGroup group;
        group.lineNumber = line1Number;
        if (isCatalogueNumberField(line1, 3)) satNameFromNumber(parseCatalogueNumberField(line1, 3), group.name);
        if (!reader.next(line2, unused)) {
            if (!reader.failed()) onGroup(leftover(group, 1));
            break;
        }
        readElementLines(group, line1, line2);
        if (!onGroup(group)) break;
    }
    return !reader.failed();
}

ElementGroup groupFromOmm(const OmmRecord& record) {
    ElementGroup group;
    group.lineNumber = record.lineNumber;
    group.recordNumber = record.recordNumber;
    ommSatName(record, group.name);
    group.parsed = elementsFromOmm(record, group.elements, group.problem);
    // OMM records have no checksum column, so there is no mismatch to report.
    group.checksumsMatch = true;
    const auto present = [](const OmmValue& v) { return v.present; };
    if (std::none_of(record.values.begin(), record.values.end(), present)) group.kind = GroupKind::Other;
    return group;
}

bool readOmmDocument(ElementFormat format, ByteSource& source, const ElementGroupHandler& onGroup) {
    std::string text;
    if (!source.readRest(text, kOmmDocumentMax)) {
        if (source.failed()) return false;
        ElementGroup tooLarge;
        tooLarge.kind = GroupKind::BrokenDocument;
        tooLarge.problem = "the file is larger than " + std::to_string(kOmmDocumentMax >> 20) + " MiB";
        onGroup(tooLarge);
        // True because the file itself was readable; the size is reported through the group
        // instead.
        return true;
    }
    // Passes the callback's answer back to the document reader, so false can end the records
    // early.
    const OmmRecordHandler onRecord = [&](const OmmRecord& record) { return onGroup(groupFromOmm(record)); };
    OmmDocumentError error;
    switch (format) {
        case ElementFormat::OmmJson: error = readOmmJson(text, onRecord); break;
        case ElementFormat::OmmCsv: error = readOmmCsv(text, onRecord); break;
        default: error = readOmmXml(text, onRecord); break;
    }
    if (error.failed()) {
        ElementGroup broken;
        broken.kind = GroupKind::BrokenDocument;
        broken.lineNumber = error.lineNumber;
        broken.problem = error.message;
        onGroup(broken);
    }
    return true;
}

}  // namespace

bool readElementStream(std::FILE* file, const ElementGroupHandler& onGroup) {
    ByteSource source(file);
    // The read-ahead may already have failed or been stopped, and its partial head must not be
    // used to choose a format.
    if (source.failed()) return false;
    switch (const ElementFormat format = detectElementFormat(source.head())) {
        case ElementFormat::ThreeLine: return readThreeLineGroups(source, onGroup);
        case ElementFormat::TwoLine: return readTwoLineGroups(source, onGroup);
        default: return readOmmDocument(format, source, onGroup);
    }
}

bool readElementText(std::string_view text, const ElementGroupHandler& onGroup) {
    // fmemopen may refuse a size of zero, and an empty text is not an error: it simply has no
    // groups.
    if (text.empty()) return true;
    // The cast only satisfies the signature; mode "r" does not write to the text.
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    if (!file) return false;
    const bool ok = readElementStream(file, onGroup);
    std::fclose(file);
    return ok;
}

std::string groupPlace(const ElementGroup& group) {
    if (group.recordNumber > 0) return "record " + std::to_string(group.recordNumber);
    if (group.lineNumber > 0) return "line " + std::to_string(group.lineNumber);
    return "the file";
}

std::string failedGroupMessage(const ElementGroup& group) {
    if (group.kind == GroupKind::Leftover) {
        std::string message = group.problem;
        message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
        return message + (group.name[0] ? std::string(" (") + group.name + ")." : std::string("."));
    }
    // Without a name the usual wording would end in a gap, so the reason stands alone, as for a
    // broken document.
    if (group.name[0] == '\0' && !group.problem.empty()) return "Cannot read the elements: " + group.problem + ".";
    std::string message = std::string("Error decoding TLE for ") + group.name;
    if (!group.problem.empty()) message += ": " + group.problem;
    return message + ".";
}

// Letters, blanks, points and plus signs count nothing: "-11606-4" adds 1+1+1+6+0+6+1+4 = 20, and
// a total of 47 requires '7'. A line too short to have column 69 does not match.
bool elementLineChecksumMatches(std::string_view line) {
    constexpr size_t kChecksumColumn = 68;
    if (line.size() <= kChecksumColumn) return false;
    int sum = 0;
    for (size_t i = 0; i < kChecksumColumn; ++i) {
        if (line[i] >= '0' && line[i] <= '9') sum += line[i] - '0';
        else if (line[i] == '-') sum += 1;
    }
    return line[kChecksumColumn] == static_cast<char>('0' + sum % 10);
}

bool readElementFile(const std::string& path, const ElementGroupHandler& onGroup) {
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file) return false;
    // Opening a directory can succeed on Linux; the first read then fails and the result is false.
    const bool ok = readElementStream(file, onGroup);
    std::fclose(file);
    return ok;
}

}  // namespace orbilo
