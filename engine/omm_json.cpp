/*
 * Builds records from the parser's events, tracking the nesting depth to tell a record's own
 * values from the list around it and from anything nested inside. A key event selects the field,
 * the next value or container uses that selection up, and the closing bracket hands the record to
 * the handler. Records are delivered as they close, so the handler may already have received some
 * when a later syntax error is found.
 */
#include "engine/omm_json.h"

#include <nlohmann/json.hpp>

namespace orbilo {

namespace {

// Records lie at depth 1 (the list) or 0 (a lone object); their values one
// deeper. Anything deeper than this is no element data.
constexpr int kMaxDepth = 16;

class RecordSax : public nlohmann::json_sax<nlohmann::json> {
public:
    RecordSax(std::string_view text, const OmmRecordHandler& onRecord) : text_(text), onRecord_(onRecord) {}

    // A null leaves the key as if it had never been given, whereas a boolean marks it present but
    // not plain, which the element reader rejects.
    bool null() override { return value(std::string(), false, true); }
    bool boolean(bool b) override { return value(b ? "true" : "false", false); }
    bool number_integer(number_integer_t n) override { return value(std::to_string(n), true); }
    bool number_unsigned(number_unsigned_t n) override { return value(std::to_string(n), true); }
    // The number's source text is kept rather than the parsed double, so no digits are changed by
    // a round trip.
    bool number_float(number_float_t, const string_t& written) override { return value(written, true); }
    bool string(string_t& s) override { return value(std::move(s), true); }
    bool binary(binary_t&) override { return value(std::string(), false); }

    bool key(string_t& k) override {
        // Keys of deeper objects are ignored, so a nested EPOCH cannot overwrite the record's own.
        if (depth_ == recordDepth_ + 1 && inRecord_) currentKey_ = ommKeyFromName(k);
        return true;
    }

    bool start_object(std::size_t) override {
        if (!enter()) return false;
        if (depth_ == recordLevel()) beginRecord("");
        else if (inRecord_ && depth_ == recordDepth_ + 2) markNested();
        return true;
    }

    bool end_object() override {
        // The test needs the depth with this container still counted, so the decrement comes after
        // it.
        const bool ok = depth_ != recordDepth_ + 1 || !inRecord_ || endRecord();
        --depth_;
        return ok;
    }

    bool start_array(std::size_t) override {
        if (!enter()) return false;
        if (depth_ == 1) {
            rootIsList_ = true;
        } else if (depth_ == recordLevel()) {
            beginRecord("the record is a list, not an object");
        } else if (inRecord_ && depth_ == recordDepth_ + 2) {
            markNested();
        }
        return true;
    }

    bool end_array() override {
        const bool ok = depth_ != recordDepth_ + 1 || !inRecord_ || endRecord();
        --depth_;
        return ok;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        // The library's message names its own exception; keep the readable part.
        std::string what = e.what();
        if (const size_t at = what.find("] "); at != std::string::npos) what = what.substr(at + 2);
        // The position counts characters from one; the guard keeps zero from wrapping round.
        error_ = {"not valid JSON: " + what, lineOfOffset(text_, position > 0 ? position - 1 : 0)};
        return false;
    }

    const OmmDocumentError& error() const { return error_; }
    bool stopped() const { return stopped_; }

private:
    // Depth counts open containers; the root container is depth 1.
    int recordLevel() const { return rootIsList_ ? 2 : 1; }

    bool enter() {
        if (++depth_ > kMaxDepth) {
            error_ = {"the JSON is nested more than " + std::to_string(kMaxDepth) + " levels deep", 0};
            return false;
        }
        return true;
    }

    void beginRecord(const char* problem) {
        inRecord_ = true;
        // This is the depth around the record: its own values arrive at recordDepth_ + 1 and
        // containers inside it open at recordDepth_ + 2.
        recordDepth_ = depth_ - 1;
        record_ = OmmRecord();
        record_.recordNumber = ++records_;
        record_.problem = problem;
        currentKey_.reset();
    }

    bool endRecord() {
        inRecord_ = false;
        if (!onRecord_(record_)) {
            stopped_ = true;
            return false;
        }
        return true;
    }

    void markNested() {
        // The key is kept as present but not plain, so the fault is reported as an unusable value
        // and not a missing one. Clearing the key afterwards leaves the container's contents
        // without a target.
        if (currentKey_) record_.set(*currentKey_, std::string(), false);
        currentKey_.reset();
    }

    bool value(std::string text, bool plain, bool isNull = false) {
        if (inRecord_ && depth_ == recordDepth_ + 1) {
            if (currentKey_ && isNull) record_.values[static_cast<size_t>(*currentKey_)] = OmmValue();
            else if (currentKey_) record_.set(*currentKey_, std::move(text), plain);
            currentKey_.reset();
        } else if (depth_ == recordLevel() - 1 && rootIsList_) {
            // A list entry that is no object is a record that cannot be read.
            OmmRecord odd;
            // Such entries share the record counter, so the numbers of later records still match
            // their places in the list.
            odd.recordNumber = ++records_;
            odd.problem = "the record is not an object";
            if (!onRecord_(odd)) {
                stopped_ = true;
                return false;
            }
        }
        return true;
    }

    std::string_view text_;
    const OmmRecordHandler& onRecord_;
    OmmRecord record_;
    std::optional<OmmKey> currentKey_;
    OmmDocumentError error_;
    int depth_ = 0;
    int recordDepth_ = 0;
    long records_ = 0;
    bool inRecord_ = false;
    bool rootIsList_ = false;
    bool stopped_ = false;
};

}  // namespace

OmmDocumentError readOmmJson(std::string_view text, const OmmRecordHandler& onRecord) {
    RecordSax sax(text, onRecord);
    const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &sax);
    // A stop asked for by the handler also makes the parser return false, so it has to be told
    // apart before errors are looked at.
    if (sax.stopped()) return {};
    if (!parsed && sax.error().failed()) return sax.error();
    return {};
}

}  // namespace orbilo
