#pragma once
#include <string>
#include <vector>

namespace lumo {

// Splits CSV text into records: comma-separated fields, fields in double quotes may hold commas,
// line breaks and doubled quotes; lines end in LF, CRLF or CR. Blank lines are dropped.
class CsvReader {
  public:
    struct Record {
        int line = 0;  // 1-based line the record starts on
        std::vector<std::string> fields;
        std::string error;  // non-empty when the record could not be read; fields are then partial
    };
    static std::vector<Record> Parse(const std::string& text);
};

}  // namespace lumo
