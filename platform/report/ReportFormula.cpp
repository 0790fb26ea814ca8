// The report formula language, compiled to one SQL expression whose every literal is a bound parameter.
#include "platform/report/ReportFormula.h"

#include "platform/types/DateValue.h"
#include "platform/types/PersonDisplayName.h"
#include "platform/types/TextScan.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <set>

namespace qv::report {

// Turns formula text into one SQL expression with numbered placeholders and the values that belong
// to them. Tokenize cuts the text into tokens, Parser builds a tree of these nodes by recursive
// descent, and Compiler walks the tree, writing SQL and collecting values. Fields and named
// formulas stay mere names until compiling, when the callbacks of CompileContext resolve them, so
// a formula can parse and still fail to compile. Errors in all three steps are thrown as
// FormulaError.
struct FormulaNode {
    enum class Kind { Field, Text, Integer, Real, Boolean, Date, CurrentDate, Named, Not, Negate, Binary, IsNull, If, Segment, PersonName };
    Kind kind;
    std::string text;   // field's column, literal text, date text, operator, named formula
    // The part of a field before its first dot; other kinds leave it empty.
    std::string source;
    // Also holds a boolean, as 1 or 0.
    std::int64_t integer = 0;
    double real = 0;
    std::vector<Formula> operands;
};

namespace {

// Bounds the recursion of both the parser and the compiler, which count differently. In the parser
// each pair of parentheses costs three levels (expression, negation, unary), so 65 nested pairs
// pass (3 + 3 * 65 = 198) and 66 do not. In the compiler each operator of a chain costs one: a sum
// of 201 terms puts its first term at depth 200 and passes, one more term fails.
constexpr int kMaxDepth = 200;

struct Token {
    enum class Kind { End, Field, Text, Number, Word, Symbol };
    Kind kind = Kind::End;
    std::string text;
    // Offset from 0 in the formula text; messages add 1 to it.
    std::size_t at = 0;
};

using qv::textscan::asciiLowered;

// Every call that returns ends the list with an End token. The parser relies on that, as it looks
// at the current token without checking for the end of the list.
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    auto fail = [&](const std::string& what, std::size_t at) {
        throw FormulaError(what + " at character " + std::to_string(at + 1));
    };
    while (i < text.size()) {
        // The character functions of <cctype> are undefined for negative values, which a plain
        // char may hold for bytes above 127.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (std::isspace(c)) { ++i; continue; }
        Token token;
        token.at = i;
        if (c == '{') {
            const std::size_t close = text.find('}', i);
            if (close == std::string_view::npos) fail("A field has no closing brace", i);
            token.kind = Token::Kind::Field;
            token.text = std::string(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else if (c == '"' || c == '\'') {
            token.kind = Token::Kind::Text;
            std::size_t j = i + 1;
            for (;;) {
                if (j >= text.size()) fail("A text has no closing quote", i);
                if (text[j] == static_cast<char>(c)) {
                    // A doubled quote stands for one quote of the text: 'O''Brien' gives O'Brien.
                    // The other kind of quote needs no doubling.
                    if (j + 1 < text.size() && text[j + 1] == static_cast<char>(c)) { token.text += text[j]; j += 2; continue; }
                    break;
                }
                token.text += text[j++];
            }
            i = j + 1;
        } else if (std::isdigit(c) || (c == '.' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1])))) {
            token.kind = Token::Kind::Number;
            std::size_t j = i;
            while (j < text.size() && (std::isdigit(static_cast<unsigned char>(text[j])) || text[j] == '.')) ++j;
            // Digits and dots are taken together unchecked, so "1.2.3" is one token here and is
            // refused in primary.
            token.text = std::string(text.substr(i, j - i));
            i = j;
        } else if (std::isalpha(c) || c == '_') {
            token.kind = Token::Kind::Word;
            std::size_t j = i;
            while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
            token.text = std::string(text.substr(i, j - i));
            i = j;
        } else {
            token.kind = Token::Kind::Symbol;
            const std::string_view two = text.substr(i, 2);
            // Tried before the single characters; otherwise "<=" would come out as "<" and "=" and
            // no comparison would parse.
            if (two == "<=" || two == ">=" || two == "<>") {
                token.text = std::string(two);
                i += 2;
            } else if (std::string_view("=<>+-*/&(),").find(static_cast<char>(c)) != std::string_view::npos) {
                token.text = std::string(1, static_cast<char>(c));
                ++i;
            } else {
                fail(std::string("Unexpected character '") + static_cast<char>(c) + "'", i);
            }
        }
        tokens.push_back(std::move(token));
    }
    Token end;
    // Lets a message about a formula that stops too soon point just past its last character.
    end.at = text.size();
    tokens.push_back(end);
    return tokens;
}

// One method for each level of binding, loosest first: expression (if, or), conjunction, negation,
// comparison, sum, product, unary, primary. Each calls the next tighter one for its operands, so
// "a = 1 or b = 2 and c = 3" groups as a = 1 or (b = 2 and c = 3). A new operator belongs in the
// method of its level.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    Formula parseAll() {
        Formula formula = expression();
        // Without this check a formula would be cut off silently where the grammar stops, as in "1
        // 2".
        if (peek().kind != Token::Kind::End) fail("Unexpected " + describe(peek()));
        return formula;
    }

private:
    const Token& peek() const { return tokens_[position_]; }
    static std::string describe(const Token& token) {
        if (token.kind == Token::Kind::Field) return "{" + token.text + "}";
        if (token.kind == Token::Kind::Text) return "text \"" + token.text + "\"";
        return "'" + token.text + "'";
    }
    bool isWord(const char* word) const { return peek().kind == Token::Kind::Word && asciiLowered(peek().text) == word; }
    bool isSymbol(const char* symbol) const { return peek().kind == Token::Kind::Symbol && peek().text == symbol; }
    // Never moves past the End token, so peek stays within the list however often this is called.
    Token take() { return tokens_[position_ < tokens_.size() - 1 ? position_++ : position_]; }
    [[noreturn]] void fail(const std::string& what) const { failAt(what, peek().at); }
    [[noreturn]] static void failAt(const std::string& what, std::size_t at) {
        throw FormulaError(what + " at character " + std::to_string(at + 1));
    }
    void expectSymbol(const char* symbol) {
        if (!isSymbol(symbol)) fail(std::string("'") + symbol + "' expected");
        take();
    }

    // Counts a level for as long as the calling method runs. It sits in the three methods through
    // which the grammar can recurse: expression, negation and unary.
    struct Depth {
        explicit Depth(Parser& parser) : parser_(parser) {
            if (++parser_.depth_ > kMaxDepth) parser_.fail("The formula is nested too deeply");
        }
        ~Depth() { --parser_.depth_; }
        Parser& parser_;
    };

    static Formula make(FormulaNode::Kind kind, std::string text, std::vector<Formula> operands = {}) {
        auto node = std::make_shared<FormulaNode>();
        node->kind = kind;
        node->text = std::move(text);
        node->operands = std::move(operands);
        return node;
    }

    Formula expression() {
        Depth depth(*this);
        // An "if" is recognised only where a whole expression may start. After an operator, as in
        // "1 + if ...", it needs parentheses, or primary refuses it as an unknown word.
        if (isWord("if")) {
            take();
            Formula condition = expression();
            if (!isWord("then")) fail("'then' expected");
            take();
            Formula whenTrue = expression();
            if (!isWord("else")) fail("'else' expected");
            take();
            // Mandatory, and it takes all that follows: in "if a then b else c or d" the "or"
            // belongs to the else branch.
            Formula whenFalse = expression();
            return make(FormulaNode::Kind::If, "", {condition, whenTrue, whenFalse});
        }
        Formula left = conjunction();
        while (isWord("or")) {
            take();
            // Chains group from the left. Braced lists are evaluated in order, so the old left
            // side is copied into the list before the next operand is parsed.
            left = make(FormulaNode::Kind::Binary, "OR", {left, conjunction()});
        }
        return left;
    }

    Formula conjunction() {
        Formula left = negation();
        while (isWord("and")) {
            take();
            left = make(FormulaNode::Kind::Binary, "AND", {left, negation()});
        }
        return left;
    }

    Formula negation() {
        Depth depth(*this);
        if (isWord("not")) {
            take();
            // Stands above comparison, so "not a = b" negates the whole comparison and not just a.
            return make(FormulaNode::Kind::Not, "", {negation()});
        }
        return comparison();
    }

    Formula comparison() {
        Formula left = sum();
        for (const char* op : {"=", "<>", "<=", ">=", "<", ">"}) {
            // Compares whole tokens, so "<" does not match "<=" and the order of the list does not
            // matter. At most one comparison is taken: "1 < 2 < 3" leaves the second "<" over, and
            // parseAll refuses it.
            if (isSymbol(op)) {
                take();
                return make(FormulaNode::Kind::Binary, op, {left, sum()});
            }
        }
        if (isWord("like")) {
            take();
            return make(FormulaNode::Kind::Binary, "LIKE", {left, sum()});
        }
        return left;
    }

    Formula sum() {
        Formula left = product();
        while (isSymbol("+") || isSymbol("-") || isSymbol("&")) {
            const std::string op = take().text;
            // "&" becomes the SQL operator for joining texts. It has the same rank as "+" and "-"
            // here though not in SQL, which is why the compiler puts parentheses around each
            // operation.
            left = make(FormulaNode::Kind::Binary, op == "&" ? "||" : op, {left, product()});
        }
        return left;
    }

    Formula product() {
        Formula left = unary();
        while (isSymbol("*") || isSymbol("/")) {
            const std::string op = take().text;
            left = make(FormulaNode::Kind::Binary, op, {left, unary()});
        }
        return left;
    }

    Formula unary() {
        Depth depth(*this);
        if (isSymbol("-")) {
            take();
            // The sign is a node of its own: "-5" is Negate over the integer 5, not an integer
            // literal. Date arguments and the element of Segment demand integer nodes and so
            // refuse negative numbers.
            return make(FormulaNode::Kind::Negate, "", {unary()});
        }
        return primary();
    }

    std::vector<Formula> arguments(std::size_t count, const std::string& function) {
        expectSymbol("(");
        std::vector<Formula> values;
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0) expectSymbol(",");
            values.push_back(expression());
        }
        // Reports too many arguments by the count; with too few, the missing comma is reported
        // before this is reached.
        if (!isSymbol(")")) fail(function + " takes " + std::to_string(count) + " argument(s)");
        take();
        return values;
    }

    // Two arguments and an optional third, as Segment and PersonName take them.
    std::vector<Formula> twoOrThreeArguments(const std::string& function) {
        expectSymbol("(");
        std::vector<Formula> values{expression()};
        expectSymbol(",");
        values.push_back(expression());
        if (isSymbol(",")) {
            take();
            values.push_back(expression());
        }
        if (!isSymbol(")")) fail(function + " takes 2 or 3 argument(s)");
        take();
        return values;
    }

    Formula primary() {
        // The reference stays valid after take(), which moves the position and leaves the list as
        // it is.
        const Token& token = peek();
        switch (token.kind) {
        case Token::Kind::End: fail("The formula ends too early");
        case Token::Kind::Field: {
            const Token field = take();
            // {@Name} refers to a named formula; whether there is one shows only in compiling.
            if (!field.text.empty() && field.text[0] == '@') return make(FormulaNode::Kind::Named, field.text.substr(1));
            // Splits at the first dot, so any further dots belong to the column. Both sides must
            // hold something.
            const std::size_t dot = field.text.find('.');
            if (dot == std::string::npos || dot == 0 || dot + 1 == field.text.size())
                throw FormulaError("The field {" + field.text + "} names no table and field at character " +
                                   std::to_string(field.at + 1));
            auto node = std::make_shared<FormulaNode>();
            node->kind = FormulaNode::Kind::Field;
            node->source = field.text.substr(0, dot);
            node->text = field.text.substr(dot + 1);
            return node;
        }
        case Token::Kind::Text: return make(FormulaNode::Kind::Text, take().text);
        case Token::Kind::Number: {
            const Token number = take();
            auto node = std::make_shared<FormulaNode>();
            // The dot alone decides the kind: "12" is an integer, "12." and ".5" are reals.
            if (number.text.find('.') == std::string::npos) {
                node->kind = FormulaNode::Kind::Integer;
                const auto [end, error] =
                    std::from_chars(number.text.data(), number.text.data() + number.text.size(), node->integer);
                // An integer that does not fit 64 bits is refused here, not rounded to a real.
                if (error != std::errc() || end != number.text.data() + number.text.size())
                    throw FormulaError("The number " + number.text + " is too large");
            } else {
                node->kind = FormulaNode::Kind::Real;
                char* end = nullptr;
                node->real = std::strtod(number.text.c_str(), &end);
                // strtod stops at what it cannot read: for "1.2.3" it ends after "1.2", short of
                // the token's end.
                if (end != number.text.c_str() + number.text.size())
                    throw FormulaError("The number " + number.text + " is not a number");
            }
            return node;
        }
        case Token::Kind::Word: {
            const std::string word = asciiLowered(token.text);
            if (word == "true" || word == "false") {
                take();
                auto node = std::make_shared<FormulaNode>();
                node->kind = FormulaNode::Kind::Boolean;
                node->integer = word == "true";
                return node;
            }
            if (word == "currentdate") {
                take();
                return make(FormulaNode::Kind::CurrentDate, "");
            }
            if (word == "isnull") {
                take();
                return make(FormulaNode::Kind::IsNull, "", arguments(1, "IsNull"));
            }
            if (word == "segment") {
                take();
                return segmentCall();
            }
            if (word == "personname") {
                take();
                return personNameCall();
            }
            if (word == "date" || word == "datetime") {
                take();
                return dateLiteral(word == "datetime");
            }
            fail("Unknown word '" + token.text + "'");
        }
        case Token::Kind::Symbol:
            if (token.text == "(") {
                take();
                Formula inner = expression();
                expectSymbol(")");
                return inner;
            }
            fail("Unexpected " + describe(token));
        }
        fail("Unexpected " + describe(token));
    }

    // Segment(text, prefix) or Segment(text, prefix, element): the element a whole number from 0.
    Formula segmentCall() {
        // The function's word has just been taken, so it is the token before the position;
        // messages about the arguments point to it.
        const std::size_t at = tokens_[position_ - 1].at;
        std::vector<Formula> values = twoOrThreeArguments("Segment");
        // Must be a literal, because the compiler reads the number straight from the node to build
        // a JSON path and never compiles this operand.
        if (values.size() == 3 && values.back()->kind != FormulaNode::Kind::Integer)
            failAt("The element of Segment is a whole number from 0", at);
        return make(FormulaNode::Kind::Segment, "", std::move(values));
    }

    // PersonName(last, first) or PersonName(last, first, middle).
    Formula personNameCall() {
        return make(FormulaNode::Kind::PersonName, "", twoOrThreeArguments("PersonName"));
    }

    Formula dateLiteral(bool withTime) {
        const char* name = withTime ? "DateTime" : "Date";
        const std::size_t at = tokens_[position_ - 1].at;
        const std::vector<Formula> parts = arguments(withTime ? 6 : 3, name);
        // Date gives three parts, and the time stays at zero, so it takes the midnight form below.
        int values[6] = {0, 0, 0, 0, 0, 0};
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // The upper limit is tested on the 64-bit value, before the cast to int could change
            // it.
            if (parts[i]->kind != FormulaNode::Kind::Integer || parts[i]->integer > 9999)
                failAt(std::string(name) + " takes whole numbers", at);
            values[i] = static_cast<int>(parts[i]->integer);
        }
        const auto date = DateValue::fromParts(values[0], values[1], values[2], values[3], values[4], values[5]);
        if (!date) failAt(std::string(name) + " names no date of the calendar", at);
        // Midnight is written as the date alone: it then sorts right against both stored forms.
        const bool midnight = values[3] == 0 && values[4] == 0 && values[5] == 0;
        return make(FormulaNode::Kind::Date, midnight ? date->toIsoDate() : date->toIsoDateTime());
    }

    std::vector<Token> tokens_;
    std::size_t position_ = 0;
    int depth_ = 0;
};

// Writes the SQL of one formula and collects its values on the way. Literal texts, numbers and
// dates go into `values` and appear in the SQL as placeholders only; a field's SQL comes from the
// callback, never from the formula's own spelling.
class Compiler {
public:
    explicit Compiler(const CompileContext& context) : context_(context) {}

    std::string compile(const Formula& node, int depth = 0) {
        if (depth > kMaxDepth) throw FormulaError("The formula is nested too deeply");
        using Kind = FormulaNode::Kind;
        switch (node->kind) {
        case Kind::Field: {
            const FieldRef ref{node->source, node->text};
            // No callback at all and a callback that finds nothing both end in the same error.
            const auto sql = context_.field ? context_.field(ref) : std::nullopt;
            if (!sql) throw FormulaError("Unknown field {" + ref.source + "." + ref.column + "}");
            return *sql;
        }
        case Kind::Text: return bind(node->text);
        case Kind::Integer:
        case Kind::Boolean: return bind(node->integer);
        case Kind::Real: return bind(node->real);
        case Kind::Date: return bind(node->text);
        case Kind::CurrentDate: return bind(context_.today);
        case Kind::Named: {
            const Formula named = context_.namedFormula ? context_.namedFormula(node->text) : nullptr;
            if (!named) throw FormulaError("Unknown formula {@" + node->text + "}");
            // Holds the formulas now being expanded, so A using B using A is caught at the second
            // A. The name is removed after expansion, so using one formula twice side by side is
            // allowed; it is then compiled twice, with parameters of its own each time.
            if (!inProgress_.insert(node->text).second)
                throw FormulaError("The formula {@" + node->text + "} uses itself");
            std::string sql = compile(named, depth + 1);
            inProgress_.erase(node->text);
            return sql;
        }
        case Kind::Not: return "(NOT " + compile(node->operands[0], depth + 1) + ")";
        case Kind::Negate: return "(-" + compile(node->operands[0], depth + 1) + ")";
        case Kind::IsNull: return "(" + compile(node->operands[0], depth + 1) + " IS NULL)";
        case Kind::If: {
            // One after the other: the parameters are numbered in the order they are bound.
            const std::string condition = compile(node->operands[0], depth + 1);
            const std::string whenTrue = compile(node->operands[1], depth + 1);
            return "(CASE WHEN " + condition + " THEN " + whenTrue + " ELSE " + compile(node->operands[2], depth + 1) + " END)";
        }
        case Kind::Binary: return binary(*node, depth);
        case Kind::Segment: return segment(*node, depth);
        case Kind::PersonName: {
            // Each operand is compiled once; its SQL may then appear again, its parameters with it.
            const std::string last = compile(node->operands[0], depth + 1);
            const std::string first = compile(node->operands[1], depth + 1);
            // Without a middle name the SQL text NULL takes its place, and no value is bound.
            const std::string middle = node->operands.size() > 2 ? compile(node->operands[2], depth + 1) : "NULL";
            return DisplayPersonNameSql(last, first, middle);
        }
        }
        throw FormulaError("Unknown formula element");
    }

    std::vector<BoundValue> values;

private:
    std::string bind(BoundValue value) {
        values.push_back(std::move(value));
        // Numbers start at 1 and follow the values already bound by the caller: with boundBefore
        // at 2 the first value here is ?3. The explicit number lets one placeholder appear several
        // times in the SQL for a single value.
        return "?" + std::to_string(context_.boundBefore + values.size());
    }

    // Segment(text, prefix): what stands between the first prefix and the next "~" after it;
    // nothing when the prefix is empty or missing, or no "~" follows it (the last segment cut
    // short), so a value never runs on into the rest of the text.
    // With an element n, the n-th part (from 0) of that value split at "*", nothing past the last.
    std::string segment(const FormulaNode& node, int depth) {
        // Each operand is compiled once; its SQL may then appear again, its parameters with it.
        const std::string text = compile(node.operands[0], depth + 1);
        const std::string prefix = compile(node.operands[1], depth + 1);
        const std::string end = bind(std::string("~"));
        const std::string at = "instr(" + text + ", " + prefix + ")";
        // With the text "A*1~REF*EA*123~" and the prefix "REF*", the prefix is found at 5, the
        // rest starts at 5 + 4 = 9 and is "EA*123~".
        const std::string rest = "substr(" + text + ", " + at + " + length(" + prefix + "))";
        const std::string endAt = "instr(" + rest + ", " + end + ")";
        // In that example "~" is at 7 of the rest, so its first 6 characters, "EA*123", are the
        // value. The CASE has no ELSE, so a failed condition gives NULL.
        const std::string value = "(CASE WHEN length(" + prefix + ") > 0 AND " + at + " > 0 AND " + endAt +
                                  " > 0 THEN substr(" + rest + ", 1, " + endAt + " - 1) END)";
        if (node.operands.size() < 3) return value;
        // The parts as a JSON array of texts, its quotes and backslashes escaped; a value the array
        // cannot hold (a control character) gives nothing rather than an error.
        const std::string parts = "('[\"' || replace(replace(replace(" + value + ", '\\', '\\\\'), '\"', '\\\"'), '*', "
                                  "'\",\"') || '\"]')";
        // In the array above, backslashes are doubled before quotes are escaped, or the escapes
        // would be doubled as well; "*" comes last because the quotes it brings in must stay bare.
        // "EA*123" becomes ["EA","123"], and element 1, path $[1], is "123".
        const std::string path = bind("$[" + std::to_string(node.operands[2]->integer) + "]");
        return "(CASE WHEN json_valid(" + parts + ") THEN json_extract(" + parts + ", " + path + ") END)";
    }

    static bool isEmptyText(const Formula& node) { return node->kind == FormulaNode::Kind::Text && node->text.empty(); }

    std::string binary(const FormulaNode& node, int depth) {
        const Formula& left = node.operands[0];
        const Formula& right = node.operands[1];
        if (node.text == "LIKE") {
            // The pattern's wildcards are translated here, before the SQL runs, so it has to be
            // known as a literal.
            if (right->kind != FormulaNode::Kind::Text) throw FormulaError("A like pattern must be a text");
            return "(" + compile(left, depth + 1) + " LIKE " + bind(LikePattern(right->text)) + " ESCAPE '\\')";
        }
        // Empty text is kept as no value at all, so comparing with "" asks whether there is one.
        if ((node.text == "=" || node.text == "<>") && (isEmptyText(left) || isEmptyText(right))) {
            // The empty side is dropped and binds no value: {Claim.Note} <> "" becomes the field's
            // SQL with IS NOT NULL.
            const Formula& other = isEmptyText(left) ? right : left;
            return "(" + compile(other, depth + 1) + (node.text == "=" ? " IS NULL)" : " IS NOT NULL)");
        }
        if (node.text == "||") {
            // Empty text is stored as no value, and joining texts must not lose the rest for it.
            auto text = [&](const Formula& operand) {
                const std::string sql = compile(operand, depth + 1);
                // An operand that is itself a join has its parts guarded already and cannot be
                // NULL, so a chain of joins gets one COALESCE for each part.
                const bool joined = operand->kind == FormulaNode::Kind::Binary && operand->text == "||";
                return joined ? sql : "COALESCE(" + sql + ", '')";
            };
            const std::string a = text(left);
            return "(" + a + " || " + text(right) + ")";
        }
        const std::string a = compile(left, depth + 1);
        // The operator comes from the parser's fixed set, not from free text. The parentheses keep
        // the grouping of the tree, whatever precedence SQL gives the operators.
        return "(" + a + " " + node.text + " " + compile(right, depth + 1) + ")";
    }

    // Turns "*" and "?" into "%" and "_", and escapes those two and the backslash where the
    // pattern has them as plain characters: "A_1*" becomes "A\_1%". The ESCAPE clause where this
    // is used must name the same backslash.
    static std::string LikePattern(const std::string& pattern) {
        std::string out;
        for (char c : pattern) {
            if (c == '*') out += '%';
            else if (c == '?') out += '_';
            else {
                if (c == '%' || c == '_' || c == '\\') out += '\\';
                out += c;
            }
        }
        return out;
    }

    // A reference: the context must outlive the compiler, which lives only for one CompileFormula
    // call.
    const CompileContext& context_;
    std::set<std::string> inProgress_;
};

// Lists fields from left to right, repeats included. A named formula is a leaf here, so the fields
// inside it are not listed; a caller who needs them must collect them from that formula as well.
void CollectFields(const Formula& node, std::vector<FieldRef>& fields) {
    if (node->kind == FormulaNode::Kind::Field) fields.push_back({node->source, node->text});
    for (const Formula& operand : node->operands) CollectFields(operand, fields);
}

std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

// Makes a literal without parsing, so quotes, braces or operators in the value stay plain
// characters.
Formula TextFormula(std::string value) {
    auto node = std::make_shared<FormulaNode>();
    node->kind = FormulaNode::Kind::Text;
    node->text = std::move(value);
    return node;
}

Formula ParseFormula(std::string_view text) {
    // Blank text is no formula and no error. Callers must expect null; CompileFormula and
    // FormulaFields accept it.
    if (Trimmed(text).empty()) return nullptr;
    return Parser(Tokenize(text)).parseAll();
}

CompiledFormula CompileFormula(const Formula& formula, const CompileContext& context) {
    // No formula gives an empty result, which callers must leave out of their SQL.
    if (!formula) return {};
    Compiler compiler(context);
    CompiledFormula compiled;
    compiled.sql = compiler.compile(formula);
    // Taken only after compiling has filled the list; the values stand in the order of their
    // placeholder numbers.
    compiled.values = std::move(compiler.values);
    return compiled;
}

std::vector<FieldRef> FormulaFields(const Formula& formula) {
    std::vector<FieldRef> fields;
    if (formula) CollectFields(formula, fields);
    return fields;
}

std::string JoinSelection(std::string_view own, std::string_view extra) {
    const std::string a = Trimmed(own);
    const std::string b = Trimmed(extra);
    if (a.empty()) return b;
    if (b.empty()) return a;
    // Each side gets parentheses because "and" binds tighter than "or": joining "a = 1 or a = 2"
    // with "b = 3" bare would apply b = 3 to a = 2 alone. The sides are joined as text and not
    // parsed here.
    return "(" + a + ") and (" + b + ")";
}

}  // namespace qv::report
