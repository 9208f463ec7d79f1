/*
 * Splits CSV text into records in one pass, with i as the shared read position and line counting
 * line ends, including those inside quotes. Each outer turn reads one record and each inner turn
 * one field. Faults are stored in the record's error and do not throw.
 */
#include "platform/i18n/csv_reader.h"

namespace lumo {

std::vector<CsvReader::Record> CsvReader::Parse(const std::string& text) {
    std::vector<Record> out;
    size_t i = 0;
    const size_t n = text.size();
    // A byte-order mark is what some spreadsheet programs put first; it is not part of the key.
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
    int line = 1;

    auto atLineEnd = [&](size_t at) { return at < n && (text[at] == '\n' || text[at] == '\r'); };
    auto skipLineEnd = [&]() {
        // "\r\n" counts as one line end; a lone "\r" or "\n" also ends a line.
        if (text[i] == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
        ++i;
        ++line;
    };

    while (i < n) {
        Record rec;
        rec.line = line;
        std::string field;
        bool done = false;
        while (!done) {
            field.clear();
            if (i < n && text[i] == '"') {
                ++i;
                bool closed = false;
                while (i < n) {
                    char c = text[i];
                    if (c == '"') {
                        // A doubled quote stands for one quote character: "a""b" reads as a"b.
                        if (i + 1 < n && text[i + 1] == '"') {
                            field += '"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        closed = true;
                        break;
                    }
                    if (c == '\r' || c == '\n') {
                        if (c == '\r' && i + 1 < n && text[i + 1] == '\n') ++i;
                        // Line breaks inside quotes are stored as a single '\n', whichever form
                        // the file uses.
                        field += '\n';
                        ++i;
                        ++line;
                        continue;
                    }
                    field += c;
                    ++i;
                }
                if (!closed) {
                    // The open quote has consumed the rest of the text, so parsing ends with this
                    // record.
                    rec.error = "quote not closed";
                    rec.fields.push_back(field);
                    out.push_back(std::move(rec));
                    return out;
                }
                if (i < n && text[i] != ',' && !atLineEnd(i)) {
                    // The rest of the line is skipped, but the fields read so far are kept and the
                    // next line parses normally.
                    rec.error = "text after a closing quote";
                    while (i < n && !atLineEnd(i)) ++i;
                }
            } else {
                // A quote inside an unquoted field is taken as written: hand-edited files do that.
                while (i < n && text[i] != ',' && !atLineEnd(i)) field += text[i++];
            }
            rec.fields.push_back(field);
            if (i < n && text[i] == ',') {
                ++i;
                // Going round again after a comma makes "a," two fields, the second empty, even at
                // the end of the text.
                continue;
            }
            if (i < n) skipLineEnd();
            done = true;
        }
        // A line holding only "" also counts as blank and is dropped; "," has two fields and is
        // kept.
        bool blank = rec.fields.size() == 1 && rec.fields[0].empty() && rec.error.empty();
        if (!blank) out.push_back(std::move(rec));
    }
    return out;
}

}  // namespace lumo
