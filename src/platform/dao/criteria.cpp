/*
 * Parses a search condition such as f = 1 AND g LIKE 'x' into a tree of nodes and tests rows
 * against that tree. The constructor runs a recursive-descent parser that resolves field names to
 * column numbers, so a bad condition or an unknown name throws there and later calls use plain
 * indexes. For a row, truthOf decides conditions in three-valued logic and evaluate computes
 * values; the two call each other as the tree mixes both. The tree is only read after
 * construction, and the rows passed in must follow the column order that the parser was given.
 */
#include "platform/dao/criteria.h"

#include "platform/dao/dao_error.h"
#include "platform/dao/jet_text.h"
#include "platform/dao/recordset_state.h"

#include <cmath>
#include <utility>

namespace dao::detail {

// An expression tree: a literal, a field, or an operator over children.
struct Criteria::Node {
    // Kind fixes how many children a node has: none for Literal and Field, one for Not, IsNull and
    // Neg, two for the rest. The evaluators index children without checking, so a new kind must
    // keep to such a count.
    enum class Kind { Literal, Field, Not, And, Or, Compare, Like, IsNull, Concat, Add, Sub, Mul, Div, Neg };
    Kind kind = Kind::Literal;
    // A null QVariant here is the literal NULL.
    QVariant value;   // literal
    // Index into the row, set by Parser::field; -1 on the other kinds.
    int column = -1;  // field
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
    Op op = Op::Equal; // comparison
    // Set only for IS NOT NULL and NOT LIKE; a leading NOT becomes a Not node of its own.
    bool negated = false;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Node = Criteria::Node;
using Kind = Node::Kind;

std::unique_ptr<Node> make(Kind kind)
{
    auto node = std::make_unique<Node>();
    node->kind = kind;
    return node;
}

std::unique_ptr<Node> binary(Kind kind, std::unique_ptr<Node> a, std::unique_ptr<Node> b)
{
    auto node = make(kind);
    node->children.push_back(std::move(a));
    node->children.push_back(std::move(b));
    return node;
}

// One method per precedence level, loosest first: OR, AND, NOT, comparison, &, + and -, * and /,
// unary minus, primary. Each level calls the next tighter one for its operands, so a new
// operator's place in this chain is its precedence. The parser keeps references to the text and
// the columns, so both must outlive it.
class Parser {
public:
    Parser(const QString& text, const Columns& columns) : text_(text), columns_(columns) {}

    std::unique_ptr<Node> parse()
    {
        auto node = parseOr();
        skipBlanks();
        // Text left after a complete expression is an error: in a = 1 b the tree is finished at 1,
        // and b makes the whole text fail.
        if (i_ < text_.size())
            fail();
        return node;
    }

private:
    [[noreturn]] void fail() const { throw DaoError(err::SyntaxError, text_); }

    void skipBlanks()
    {
        while (i_ < text_.size() && text_.at(i_).isSpace())
            ++i_;
    }

    static bool wordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('.'); }

    // Consumes the word only when it stands whole; on a mismatch only the blanks before it are
    // skipped, so callers can try one keyword after another.
    bool keyword(const char* word)
    {
        skipBlanks();
        const QString w = QString::fromLatin1(word);
        if (text_.mid(i_, w.size()).compare(w, Qt::CaseInsensitive) != 0)
            return false;
        const qsizetype end = i_ + w.size();
        // Keeps a longer word from matching by its beginning: ORDER does not count as OR, because
        // D is a word character.
        if (end < text_.size() && wordChar(text_.at(end)))
            return false;
        i_ = end;
        return true;
    }

    // Unlike keyword, this has no check on what follows, so a symbol that begins another one must
    // be tried after the longer one.
    bool symbol(const char* s)
    {
        skipBlanks();
        const QString w = QString::fromLatin1(s);
        if (!text_.mid(i_).startsWith(w))
            return false;
        i_ += w.size();
        return true;
    }

    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        // The loop makes the operator left-associative: a OR b OR c becomes (a OR b) OR c.
        while (keyword("OR"))
            left = binary(Kind::Or, std::move(left), parseAnd());
        return left;
    }

    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        while (keyword("AND"))
            left = binary(Kind::And, std::move(left), parseNot());
        return left;
    }

    std::unique_ptr<Node> parseNot()
    {
        // NOT takes in a whole comparison, so NOT a = 1 means NOT (a = 1). The recursion allows
        // NOT NOT a.
        if (keyword("NOT")) {
            auto node = make(Kind::Not);
            node->children.push_back(parseNot());
            return node;
        }
        return parseComparison();
    }

    // Takes at most one comparison: in a = b = c the second = is left over, and unless something
    // further out consumes it, parse rejects the text.
    std::unique_ptr<Node> parseComparison()
    {
        auto left = parseConcat();
        if (keyword("IS")) {
            auto node = make(Kind::IsNull);
            node->negated = keyword("NOT");
            if (!keyword("NULL"))
                fail();
            node->children.push_back(std::move(left));
            return node;
        }
        // NOT belongs to this level only when LIKE follows. The position is saved so that a NOT
        // without LIKE can be given back.
        const qsizetype mark = i_;
        const bool negated = keyword("NOT");
        if (keyword("LIKE")) {
            auto node = binary(Kind::Like, std::move(left), parseConcat());
            node->negated = negated;
            return node;
        }
        i_ = mark;
        using Op = Node::Op;
        // Two-character operators come first. Were < tried before <>, it would match alone and
        // leave > where an operand is expected.
        const std::pair<const char*, Op> ops[] = {{"<>", Op::NotEqual}, {"<=", Op::LessOrEqual},
                                                  {">=", Op::GreaterOrEqual}, {"=", Op::Equal},
                                                  {"<", Op::Less},            {">", Op::Greater}};
        for (const auto& [text, op] : ops) {
            if (symbol(text)) {
                auto node = binary(Kind::Compare, std::move(left), parseConcat());
                node->op = op;
                return node;
            }
        }
        return left;
    }

    // Binds more loosely than + and -, so 1 + 2 & 3 adds first and then joins the texts 3 and 3
    // into 33.
    std::unique_ptr<Node> parseConcat()
    {
        auto left = parseAdd();
        while (symbol("&"))
            left = binary(Kind::Concat, std::move(left), parseAdd());
        return left;
    }

    std::unique_ptr<Node> parseAdd()
    {
        auto left = parseMul();
        // Folding to the left matters for subtraction: 10 - 4 - 3 is (10 - 4) - 3 = 3, not 10 - (4
        // - 3) = 9.
        for (;;) {
            if (symbol("+"))
                left = binary(Kind::Add, std::move(left), parseMul());
            else if (symbol("-"))
                left = binary(Kind::Sub, std::move(left), parseMul());
            else
                return left;
        }
    }

    std::unique_ptr<Node> parseMul()
    {
        auto left = parseUnary();
        for (;;) {
            if (symbol("*"))
                left = binary(Kind::Mul, std::move(left), parseUnary());
            else if (symbol("/"))
                left = binary(Kind::Div, std::move(left), parseUnary());
            else
                return left;
        }
    }

    std::unique_ptr<Node> parseUnary()
    {
        if (symbol("-")) {
            // The minus stays an operator even before a number, so -5 is a Neg node over the
            // literal 5, not a literal itself. collectEqualities therefore passes over f = -5.
            auto node = make(Kind::Neg);
            node->children.push_back(parseUnary());
            return node;
        }
        return parsePrimary();
    }

    std::unique_ptr<Node> literal(QVariant value)
    {
        auto node = make(Kind::Literal);
        node->value = std::move(value);
        return node;
    }

    // Reads up to the closing mark, starting with i_ on the opening one, and leaves i_ behind the
    // closing one. Running out of text before the closing mark is a syntax error.
    QString quoted(QChar close)
    {
        QString body;
        ++i_;
        while (i_ < text_.size()) {
            if (text_.at(i_) == close) {
                // A doubled closing mark stands for one such character, so 'it''s' yields it's.
                // Brackets have no such rule: a name ends at the first ].
                if (i_ + 1 < text_.size() && text_.at(i_ + 1) == close && close != QLatin1Char(']')) {
                    body.append(close);
                    i_ += 2;
                    continue;
                }
                ++i_;
                return body;
            }
            body.append(text_.at(i_++));
        }
        fail();
    }

    std::unique_ptr<Node> field(const QString& name)
    {
        auto node = make(Kind::Field);
        node->column = columns_.find(name);
        // The error carries the unknown name alone, whereas a syntax error carries the whole
        // condition.
        if (node->column < 0)
            throw DaoError(err::UnknownName, name);
        return node;
    }

    std::unique_ptr<Node> parsePrimary()
    {
        skipBlanks();
        if (i_ >= text_.size())
            fail();
        const QChar c = text_.at(i_);
        if (c == QLatin1Char('(')) {
            ++i_;
            // Parentheses restart at the loosest level, so a full condition may stand wherever a
            // value may.
            auto node = parseOr();
            if (!symbol(")"))
                fail();
            return node;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            return literal(quoted(c));
        if (c == QLatin1Char('#'))
            return literal(quoted(QLatin1Char('#')));
        // A bracketed name goes straight to the column lookup, so a column called Null or True can
        // be reached as [Null] or [True].
        if (c == QLatin1Char('['))
            return field(quoted(QLatin1Char(']')));
        if (c.isDigit() || c == QLatin1Char('.')) {
            const qsizetype start = i_;
            while (i_ < text_.size() && (text_.at(i_).isDigit() || text_.at(i_) == QLatin1Char('.')))
                ++i_;
            const QString number = text_.mid(start, i_ - start);
            // The dot decides the type: 12 becomes a LongLong, which lets compareMixed take its
            // integer path, and 12.0 becomes a double.
            if (number.contains(QLatin1Char('.')))
                return literal(number.toDouble());
            return literal(number.toLongLong());
        }
        if (!wordChar(c))
            fail();
        const qsizetype start = i_;
        // A dot counts as a word character, so a.b is looked up as one name.
        while (i_ < text_.size() && wordChar(text_.at(i_)))
            ++i_;
        const QString word = text_.mid(start, i_ - start);
        if (word.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0)
            return literal(QVariant());
        // TRUE is the number -1, in step with numeric, which turns a boolean true into -1. In (a =
        // 1) = TRUE a true left side thus compares as -1 against -1.
        if (word.compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) == 0)
            return literal(-1);
        if (word.compare(QStringLiteral("FALSE"), Qt::CaseInsensitive) == 0)
            return literal(0);
        return field(word);
    }

    const QString& text_;
    const Columns& columns_;
    qsizetype i_ = 0;
};

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Double: return true;
    default: return false;
    }
}

// Gives a number, or a null when there is none: text 12 with blanks around it becomes 12.0, text
// abc becomes null. Callers use that null to tell that a value can't be treated as a number.
QVariant numeric(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? -1 : 0;
    if (isNumber(v))
        return v;
    bool ok = false;
    const double d = v.toString().trimmed().toDouble(&ok);
    return ok ? QVariant(d) : QVariant();
}

QString asText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    return v.toString();
}

// The engine compares a number with a text that holds a number as numbers.
int compareMixed(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
        // The common case (an integer field against an integer literal), without conversions.
        const qlonglong x = a.value<qlonglong>();
        const qlonglong y = b.value<qlonglong>();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // One number is enough to try a numeric comparison: 5 against the text 5.0 is equal. If the
    // other side holds no number, as with 5 against abc, both are compared as text below. Callers
    // have already ruled out nulls.
    if (isNumber(a) || isNumber(b)) {
        const QVariant x = numeric(a);
        const QVariant y = numeric(b);
        if (!x.isNull() && !y.isNull()) {
            const double d = x.toDouble() - y.toDouble();
            return d < 0 ? -1 : (d > 0 ? 1 : 0);
        }
    }
    // The casts rely on the type checks in this condition: constData points at a QString only when
    // the variant holds one.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) // compared where they are
        return jet::compareText(*static_cast<const QString*>(a.constData()),
                                *static_cast<const QString*>(b.constData()));
    return jet::compareText(asText(a), asText(b));
}

QVariant evaluate(const Node& n, const std::vector<QVariant>& row);

// Works in doubles throughout, even for two integers. A null or non-numeric operand makes the
// result null, and so does a division by zero.
QVariant arithmetic(const Node& n, const std::vector<QVariant>& row)
{
    const QVariant a = numeric(evaluate(*n.children[0], row));
    const QVariant b = numeric(evaluate(*n.children[1], row));
    if (a.isNull() || b.isNull())
        return {};
    const double x = a.toDouble();
    const double y = b.toDouble();
    switch (n.kind) {
    case Kind::Add: return x + y;
    case Kind::Sub: return x - y;
    case Kind::Mul: return x * y;
    default: return y == 0 ? QVariant() : QVariant(x / y);
    }
}

// An operand where it lies when it is a field or a literal (a row is searched field by
// field, many rows over), else evaluated into `scratch`.
const QVariant& operand(const Node& n, const std::vector<QVariant>& row, QVariant& scratch)
{
    switch (n.kind) {
    case Kind::Literal: return n.value;
    case Kind::Field: return row[static_cast<size_t>(n.column)];
    default: scratch = evaluate(n, row); return scratch;
    }
}

// Maps the sign of a comparison result to the operator's answer; c is negative, zero or positive.
bool holds(Node::Op op, int c)
{
    switch (op) {
    case Node::Op::Equal: return c == 0;
    case Node::Op::NotEqual: return c != 0;
    case Node::Op::Less: return c < 0;
    case Node::Op::LessOrEqual: return c <= 0;
    case Node::Op::Greater: return c > 0;
    case Node::Op::GreaterOrEqual: return c >= 0;
    }
    return false;
}

// The truth of a condition, with the engine's third value for a null.
enum class Truth { False, True, Unknown };

// Lets a plain value serve as a condition: a null is unknown, a number is true unless zero, and a
// text follows QVariant::toBool, where 0 and false count as false.
Truth truthOfValue(const QVariant& v)
{
    if (v.isNull())
        return Truth::Unknown;
    return v.toBool() ? Truth::True : Truth::False;
}

Truth truthOf(bool b) { return b ? Truth::True : Truth::False; }

Truth truthOf(const Node& n, const std::vector<QVariant>& row);

// AND (`decisive` false) and OR (`decisive` true): a part that is decisive decides; else an
// unknown part leaves the whole unknown.
Truth junction(const Node& n, const std::vector<QVariant>& row, Truth decisive)
{
    const Truth a = truthOf(*n.children[0], row);
    if (a == decisive)
        return a;
    // An unknown first part does not end the search, since the second may still decide: unknown
    // AND false is false, while unknown AND true stays unknown.
    const Truth b = truthOf(*n.children[1], row);
    if (b == decisive)
        return b;
    if (a == Truth::Unknown || b == Truth::Unknown)
        return Truth::Unknown;
    // Neither part is decisive or unknown here, so both hold the opposite value, and that is the
    // result.
    return decisive == Truth::False ? Truth::True : Truth::False;
}

// A condition is decided here without a QVariant made for it or for its parts: FindFirst
// asks it of every row.
Truth truthOf(const Node& n, const std::vector<QVariant>& row)
{
    switch (n.kind) {
    case Kind::Not: {
        const Truth t = truthOf(*n.children[0], row);
        // The negation of unknown is unknown, so a row with a null in f matches neither f = 1 nor
        // NOT f = 1.
        return t == Truth::Unknown ? t : truthOf(t == Truth::False);
    }
    case Kind::And: return junction(n, row, Truth::False);
    case Kind::Or: return junction(n, row, Truth::True);
    case Kind::IsNull: {
        QVariant scratch;
        // This test always gives true or false, never unknown. With IS NOT NULL on a null the
        // sides are true != true, hence false.
        return truthOf(operand(*n.children[0], row, scratch).isNull() != n.negated);
    }
    case Kind::Compare: {
        QVariant left, right;
        const QVariant& a = operand(*n.children[0], row, left);
        const QVariant& b = operand(*n.children[1], row, right);
        if (a.isNull() || b.isNull())
            return Truth::Unknown;
        return truthOf(holds(n.op, compareMixed(a, b)));
    }
    case Kind::Like: {
        QVariant left, right;
        const QVariant& a = operand(*n.children[0], row, left);
        const QVariant& b = operand(*n.children[1], row, right);
        // The null test comes before negated is applied, so NOT LIKE on a null is unknown too, not
        // true.
        if (a.isNull() || b.isNull())
            return Truth::Unknown;
        return truthOf(jet::like(asText(a), asText(b)) != n.negated);
    }
    // Only value kinds may arrive here. Evaluate sends every condition kind back to truthOf, so a
    // condition kind added there but not given a case above would recurse without end.
    default: {
        QVariant scratch;
        return truthOfValue(operand(n, row, scratch));
    }
    }
}

QVariant evaluate(const Node& n, const std::vector<QVariant>& row)
{
    switch (n.kind) {
    case Kind::Literal: return n.value;
    case Kind::Field: return row[static_cast<size_t>(n.column)];
    case Kind::Not:
    case Kind::And:
    case Kind::Or:
    case Kind::IsNull:
    case Kind::Compare:
    case Kind::Like:
        // A condition used as a value becomes a boolean, or a null when unknown.
        switch (truthOf(n, row)) {
        case Truth::False: return false;
        case Truth::True: return true;
        case Truth::Unknown: return {};
        }
        return {};
    case Kind::Concat: {
        // The engine's & takes a null as an empty text.
        const QVariant a = evaluate(*n.children[0], row);
        const QVariant b = evaluate(*n.children[1], row);
        return asText(a) + asText(b);
    }
    case Kind::Neg: {
        const QVariant v = numeric(evaluate(*n.children[0], row));
        return v.isNull() ? QVariant() : QVariant(-v.toDouble());
    }
    default: return arithmetic(n, row);
    }
}

} // namespace

// Throws DaoError when the text can't be parsed, so a constructed object holds a complete tree.
Criteria::Criteria(const QString& text, const Columns& columns) : root_(Parser(text, columns).parse()) {}
// The destructor and the moves are defaulted here because destroying the tree needs the full
// definition of Node, which stands in this file. A moved-from object has no tree and must not be
// asked for matches.
Criteria::~Criteria() = default;
Criteria::Criteria(Criteria&&) noexcept = default;
Criteria& Criteria::operator=(Criteria&&) noexcept = default;

namespace {

// Descends through AND only, because each part of an AND must be true for the whole to be. An
// equality under OR or NOT need not hold in a matching row and is left out. From a = 1 AND (b = 2
// OR c = 3) only a = 1 is collected.
void collectEqualities(const Node& n, std::vector<Criteria::Equality>& out)
{
    if (n.kind == Kind::And) {
        for (const auto& child : n.children)
            collectEqualities(*child, out);
        return;
    }
    if (n.kind != Kind::Compare || n.op != Node::Op::Equal)
        return;
    const Node& a = *n.children[0];
    const Node& b = *n.children[1];
    // Accepts f = 1 and 1 = f alike. A comparison with NULL is never true, so it gives no value to
    // look for.
    if (a.kind == Kind::Field && b.kind == Kind::Literal && !b.value.isNull())
        out.push_back({a.column, b.value});
    else if (b.kind == Kind::Field && a.kind == Kind::Literal && !a.value.isNull())
        out.push_back({b.column, a.value});
}

} // namespace

// These equalities are necessary, not sufficient: a row that meets them still has to pass matches,
// and an empty list only means that none was found. Equality here is that of compareMixed, where
// the number 1 also equals the text 1, so narrowing rows by stricter rules would lose matches.
std::vector<Criteria::Equality> Criteria::requiredEqualities() const
{
    std::vector<Equality> out;
    collectEqualities(*root_, out);
    return out;
}

bool Criteria::matches(const std::vector<QVariant>& row) const
{
    // Unknown counts as no match, just like false.
    return truthOf(*root_, row) == Truth::True;
}

} // namespace dao::detail
