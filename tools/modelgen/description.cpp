// Tokenizer and parser of the model description text.
//
//   format 0x012F
//   item 20 PaperSizes
//     metric_default=9 inch_default=1      # fields of the item header
//     paper id=9 name_id=9 {               # a record row, with a block
//       width=2100 length=2970
//     }
//   end
//
// Newlines end statements except inside [ ], so long lists may span lines.
#include "description.h"

#include <cctype>
#include <limits>

namespace modelgen {
namespace {

enum class Tok { Word, Number, Text, Punct, Newline, End };

struct Token {
    Tok type = Tok::End;
    std::string text;   // word, text body or punctuation
    int64_t number = 0;
    int line = 0;
};

class Lexer {
public:
    explicit Lexer(std::string_view src) : src_(src) {}

    Token next()
    {
        skipBlanks();
        Token t;
        t.line = line_;
        if (pos_ >= src_.size()) {
            t.type = Tok::End;
            return t;
        }
        char c = src_[pos_];
        if (c == '\n') {
            ++pos_;
            ++line_;
            t.type = Tok::Newline;
            return t;
        }
        if (c == '"')
            return text(t);
        if (std::isdigit(static_cast<unsigned char>(c)) ||
            ((c == '-' || c == '+') && pos_ + 1 < src_.size() &&
             std::isdigit(static_cast<unsigned char>(src_[pos_ + 1]))))
            return number(t);
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            size_t start = pos_;
            while (pos_ < src_.size() &&
                   (std::isalnum(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '_'))
                ++pos_;
            t.type = Tok::Word;
            t.text = std::string(src_.substr(start, pos_ - start));
            return t;
        }
        if (c == '.' && pos_ + 1 < src_.size() && src_[pos_ + 1] == '.') {
            pos_ += 2;
            t.type = Tok::Punct;
            t.text = "..";
            return t;
        }
        if (c == '=' || c == '[' || c == ']' || c == '{' || c == '}' || c == ',') {
            ++pos_;
            t.type = Tok::Punct;
            t.text = std::string(1, c);
            return t;
        }
        throw DescriptionError(line_, std::string("unexpected character '") + c + "'");
    }

private:
    void skipBlanks()
    {
        while (pos_ < src_.size()) {
            char c = src_[pos_];
            if (c == ' ' || c == '\t' || c == '\r') {
                ++pos_;
            } else if (c == '#') {
                while (pos_ < src_.size() && src_[pos_] != '\n')
                    ++pos_;
            } else {
                break;
            }
        }
    }

    Token& number(Token& t)
    {
        size_t start = pos_;
        bool negative = false;
        if (src_[pos_] == '-' || src_[pos_] == '+') {
            negative = src_[pos_] == '-';
            ++pos_;
        }
        int base = 10;
        if (pos_ + 1 < src_.size() && src_[pos_] == '0' && (src_[pos_ + 1] == 'x' || src_[pos_ + 1] == 'X')) {
            base = 16;
            pos_ += 2;
        }
        uint64_t value = 0;
        size_t digits = 0;
        while (pos_ < src_.size()) {
            char c = src_[pos_];
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                break;
            if (d >= base)
                break;
            value = value * base + d;
            if (value > (uint64_t{1} << 40))
                throw DescriptionError(line_, "number too large: " + std::string(src_.substr(start, pos_ + 1 - start)));
            ++digits;
            ++pos_;
        }
        if (digits == 0 ||
            (pos_ < src_.size() && (std::isalnum(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '_')))
            throw DescriptionError(line_, "malformed number");
        t.type = Tok::Number;
        t.number = negative ? -static_cast<int64_t>(value) : static_cast<int64_t>(value);
        return t;
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    Token& text(Token& t)
    {
        ++pos_;
        std::string out;
        for (;;) {
            if (pos_ >= src_.size() || src_[pos_] == '\n')
                throw DescriptionError(t.line, "unterminated text");
            char c = src_[pos_++];
            if (c == '"')
                break;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= src_.size())
                throw DescriptionError(t.line, "unterminated text");
            char e = src_[pos_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'x': {
                int hi = pos_ < src_.size() ? hexDigit(src_[pos_]) : -1;
                int lo = pos_ + 1 < src_.size() ? hexDigit(src_[pos_ + 1]) : -1;
                if (hi < 0 || lo < 0)
                    throw DescriptionError(t.line, "\\x needs two hex digits");
                out += static_cast<char>(hi * 16 + lo);
                pos_ += 2;
                break;
            }
            default:
                throw DescriptionError(t.line, std::string("unknown escape \\") + e);
            }
        }
        t.type = Tok::Text;
        t.text = std::move(out);
        return t;
    }

    std::string_view src_;
    size_t pos_ = 0;
    int line_ = 1;
};

// Longest list a description may give; far above any item's needs, it only
// keeps a typo like [0..4000000000] from eating the machine.
constexpr int64_t kMaxListLength = 1 << 20;

class Parser {
public:
    explicit Parser(std::string_view src) : lex_(src) { advance(); }

    Description parse()
    {
        Description d;
        for (;;) {
            skipNewlines();
            if (tok_.type == Tok::End)
                break;
            if (isWord("format")) {
                if (d.format >= 0)
                    throw DescriptionError(tok_.line, "format given twice");
                d.formatLine = tok_.line;
                advance();
                d.format = expectNumber("format version");
                endOfStatement();
            } else if (isWord("directory")) {
                if (d.directoryEntries >= 0)
                    throw DescriptionError(tok_.line, "directory given twice");
                d.directoryLine = tok_.line;
                advance();
                d.directoryEntries = expectNumber("directory entry count");
                endOfStatement();
            } else if (isWord("item")) {
                d.items.push_back(item());
            } else {
                throw DescriptionError(tok_.line, "expected 'format', 'directory' or 'item', found " + describe(tok_));
            }
        }
        return d;
    }

private:
    void advance() { tok_ = lex_.next(); }

    bool isWord(const char* w) const { return tok_.type == Tok::Word && tok_.text == w; }
    bool isPunct(const char* p) const { return tok_.type == Tok::Punct && tok_.text == p; }

    static std::string describe(const Token& t)
    {
        switch (t.type) {
        case Tok::Word: return "'" + t.text + "'";
        case Tok::Number: return "number " + std::to_string(t.number);
        case Tok::Text: return "a text";
        case Tok::Punct: return "'" + t.text + "'";
        case Tok::Newline: return "end of line";
        case Tok::End: return "end of file";
        }
        return "?";
    }

    void skipNewlines()
    {
        while (tok_.type == Tok::Newline)
            advance();
    }

    void endOfStatement()
    {
        if (tok_.type != Tok::Newline && tok_.type != Tok::End)
            throw DescriptionError(tok_.line, "expected end of line, found " + describe(tok_));
        if (tok_.type == Tok::Newline)
            advance();
    }

    int64_t expectNumber(const char* what)
    {
        if (tok_.type != Tok::Number)
            throw DescriptionError(tok_.line, std::string("expected ") + what + ", found " + describe(tok_));
        int64_t n = tok_.number;
        advance();
        return n;
    }

    ItemBlock item()
    {
        ItemBlock it;
        it.line = tok_.line;
        advance();
        it.id = expectNumber("item id");
        if (tok_.type != Tok::Word)
            throw DescriptionError(tok_.line, "expected the item name after its id, found " + describe(tok_));
        it.name = tok_.text;
        advance();
        endOfStatement();
        it.body.tag = it.name;
        it.body.line = it.line;
        body(it.body, "end");
        return it;
    }

    // Reads statements into node until the closing word ("end") or "}".
    void body(Node& node, const char* closer)
    {
        for (;;) {
            skipNewlines();
            if (tok_.type == Tok::End)
                throw DescriptionError(tok_.line, std::string("missing '") + closer + "' for the block of line " +
                                                      std::to_string(node.line));
            if ((closer[0] == '}' && isPunct("}")) || (closer[0] != '}' && isWord(closer))) {
                advance();
                endOfStatement();
                return;
            }
            if (tok_.type != Tok::Word)
                throw DescriptionError(tok_.line, "expected a field or a record, found " + describe(tok_));
            Token first = tok_;
            advance();
            if (isPunct("=")) {
                fieldsFrom(first, node);
                endOfStatement();
            } else {
                node.rows.push_back(row(first));
            }
        }
    }

    // A line of key=value pairs whose first key was already read.
    void fieldsFrom(const Token& firstKey, Node& node)
    {
        Token key = firstKey;
        for (;;) {
            advance();  // past '='
            Field f;
            f.key = key.text;
            f.line = key.line;
            f.value = value();
            node.fields.push_back(std::move(f));
            if (tok_.type != Tok::Word)
                return;
            key = tok_;
            advance();
            if (!isPunct("="))
                throw DescriptionError(key.line, "expected '=' after '" + key.text + "'");
        }
    }

    Node row(const Token& tag)
    {
        Node n;
        n.tag = tag.text;
        n.line = tag.line;
        if (tok_.type == Tok::Word) {
            Token key = tok_;
            advance();
            if (!isPunct("="))
                throw DescriptionError(key.line, "expected '=' after '" + key.text + "'");
            fieldsFrom(key, n);
        }
        if (isPunct("{")) {
            advance();
            endOfStatement();
            body(n, "}");
            return n;
        }
        endOfStatement();
        return n;
    }

    Value value()
    {
        Value v;
        if (tok_.type == Tok::Number) {
            v.type = Value::Type::Number;
            v.number = tok_.number;
            advance();
        } else if (tok_.type == Tok::Text) {
            v.type = Value::Type::Text;
            v.text = tok_.text;
            advance();
        } else if (isPunct("[")) {
            v.type = Value::Type::List;
            list(v.list);
        } else {
            throw DescriptionError(tok_.line, "expected a value, found " + describe(tok_));
        }
        return v;
    }

    void skipListNewlines()
    {
        while (tok_.type == Tok::Newline)
            advance();
    }

    void list(std::vector<int64_t>& out)
    {
        int open = tok_.line;
        advance();
        skipListNewlines();
        if (isPunct("]")) {
            advance();
            return;
        }
        for (;;) {
            skipListNewlines();
            if (tok_.type == Tok::End)
                throw DescriptionError(open, "unterminated list");
            int64_t first = expectNumber("a number in the list");
            if (isPunct("..")) {
                int line = tok_.line;
                advance();
                int64_t last = expectNumber("the end of the range");
                if (last < first)
                    throw DescriptionError(line, "range runs backwards");
                if (last - first + 1 + static_cast<int64_t>(out.size()) > kMaxListLength)
                    throw DescriptionError(line, "list too long");
                for (int64_t i = first; i <= last; ++i)
                    out.push_back(i);
            } else {
                if (static_cast<int64_t>(out.size()) >= kMaxListLength)
                    throw DescriptionError(tok_.line, "list too long");
                out.push_back(first);
            }
            skipListNewlines();
            if (isPunct(",")) {
                advance();
                continue;
            }
            if (isPunct("]")) {
                advance();
                return;
            }
            throw DescriptionError(tok_.line, "expected ',' or ']' in the list, found " + describe(tok_));
        }
    }

    Lexer lex_;
    Token tok_;
};

}  // namespace

Description parseDescription(std::string_view text)
{
    return Parser(text).parse();
}

}  // namespace modelgen
