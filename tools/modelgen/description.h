// The parsed form of a model description: items, their fields and their
// record rows, each with the line it came from so that every later error
// can name it. Parsing knows nothing of the items; the layouts do.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace modelgen {

// An error found in the description at a given line.
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(int line, const std::string& message)
        : std::runtime_error(message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

struct Value {
    enum class Type { Number, Text, List };
    Type type = Type::Number;
    int64_t number = 0;
    std::string text;
    std::vector<int64_t> list;
};

struct Field {
    std::string key;
    Value value;
    int line = 0;
};

// One block of the description: an item body or one record row. Fields are
// the key=value settings, rows the nested record rows, both in the order
// they were written.
struct Node {
    std::string tag;
    int line = 0;
    std::vector<Field> fields;
    std::vector<Node> rows;
};

struct ItemBlock {
    int64_t id = 0;
    std::string name;
    int line = 0;
    Node body;
};

struct Description {
    int64_t format = -1;
    int formatLine = 0;
    int64_t directoryEntries = -1;  // -1: enough for the highest known id
    int directoryLine = 0;
    std::vector<ItemBlock> items;
};

// Parses the text; throws DescriptionError on a syntax error.
Description parseDescription(std::string_view text);

}  // namespace modelgen
