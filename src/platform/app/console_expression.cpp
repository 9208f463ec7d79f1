/*
 * Splits a line such as `runner.segment >= 3` into key, operator and value, finds the key in a
 * JSON snapshot and compares the two by the type the snapshot holds. Evaluate drives the work:
 * FindOperator cuts the text, Lookup walks the dotted key, and one branch for each kind of value
 * decides. A false return means the question could not be answered; a comparison that is merely
 * untrue returns true with `holds` false. Nothing is kept between calls.
 */
#include "platform/app/console_expression.h"

#include "platform/core/number_parse.h"

#include "platform/core/json_text.h"

namespace lumo {
namespace {
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// Strings come out bare, without JSON quotes, so a list entry "coin" can equal the typed word
// coin.
std::string Text(const nlohmann::json& v) {
    return v.is_string() ? v.get<std::string>() : DumpJson(v);
}

enum class Op { Eq, Ne, Lt, Le, Gt, Ge, Contains };

// The leftmost operator wins and later ones stay in the value: `msg == a<b` splits at `==` and
// leaves `a<b`. The next character is looked at before settling on `<` or `>`, else `<=` would
// leave a value starting with `=`.
bool FindOperator(const std::string& expr, size_t& at, size_t& len, Op& op) {
    for (size_t i = 0; i < expr.size(); ++i) {
        char c = expr[i], n = i + 1 < expr.size() ? expr[i + 1] : '\0';
        if (c == '=' && n == '=') return at = i, len = 2, op = Op::Eq, true;
        if (c == '!' && n == '=') return at = i, len = 2, op = Op::Ne, true;
        if (c == '<')
            return n == '=' ? (at = i, len = 2, op = Op::Le, true) : (at = i, len = 1, op = Op::Lt, true);
        if (c == '>')
            return n == '=' ? (at = i, len = 2, op = Op::Ge, true) : (at = i, len = 1, op = Op::Gt, true);
        // The word needs a blank before it and a blank or the end after it, so a key like
        // `containsKey` is not cut. In `items contains coin` the blank is at 5, so the operator
        // starts at 6.
        if ((c == ' ' || c == '\t') && expr.compare(i + 1, 8, "contains") == 0 &&
            (i + 9 >= expr.size() || expr[i + 9] == ' ' || expr[i + 9] == '\t'))
            return at = i + 1, len = 8, op = Op::Contains, true;
    }
    return false;
}

template <typename T>
bool Order(Op op, const T& a, const T& b) {
    switch (op) {
        case Op::Eq:
            return a == b;
        case Op::Ne:
            return !(a == b);
        case Op::Lt:
            return a < b;
        case Op::Le:
            return a <= b;
        case Op::Gt:
            return a > b;
        case Op::Ge:
            return a >= b;
        // Evaluate answers `contains` before it calls Order; the case only completes the switch.
        case Op::Contains:
            return false;
    }
    return false;
}
}  // namespace

const nlohmann::json* ConsoleExpression::Lookup(const nlohmann::json& snapshot, const std::string& key) {
    const nlohmann::json* cur = &snapshot;
    size_t start = 0;
    // `<=` lets a key that ends in a dot run once more with an empty part, so `a.` looks for an
    // empty name inside `a` instead of returning `a`.
    while (start <= key.size()) {
        size_t dot = key.find('.', start);
        std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (cur->is_object()) {
            auto it = cur->find(part);
            if (it == cur->end()) return nullptr;
            cur = &*it;
        } else if (cur->is_array()) {
            long i = 0;
            if (!ParseInt(part, i)) return nullptr;
            long n = long(cur->size());
            // In a list of 4, -1 becomes 3 and -4 becomes 0, while -5 becomes -1 and is refused
            // below.
            if (i < 0) i += n;
            if (i < 0 || i >= n) return nullptr;
            cur = &(*cur)[size_t(i)];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return cur;
}

bool ConsoleExpression::Evaluate(const nlohmann::json& snapshot, const std::string& exprIn, bool& holds,
                                 std::string& actual, std::string& error) {
    std::string expr = Trim(exprIn);
    size_t at = 0, len = 0;
    Op op = Op::Eq;
    if (!FindOperator(expr, at, len, op)) {
        error = "no comparison in '" + expr + "' (use == != < <= > >= or contains)";
        return false;
    }
    std::string key = Trim(expr.substr(0, at));
    std::string value = Trim(expr.substr(at + len));
    if (key.empty()) {
        error = "no key before the comparison in '" + expr + "'";
        return false;
    }
    const nlohmann::json* v = Lookup(snapshot, key);
    if (!v) {
        error = key + " is not in the snapshot";
        return false;
    }
    // Filled before any comparison, so the caller can show what the key held even when a later
    // check returns false.
    actual = Text(*v);

    if (op == Op::Contains) {
        // A list entry has to match whole: `coin` does not match an entry `coins`. Anything else
        // is searched for a part of its text.
        if (v->is_array()) {
            holds = false;
            for (const auto& e : *v)
                if (Text(e) == value) holds = true;
        } else {
            holds = Text(*v).find(value) != std::string::npos;
        }
        return true;
    }

    double want = 0;
    bool wantNumber = ParseDouble(value, want);
    // A text joins the numeric path only when the value is a number too. So "10" > 9 holds, though
    // as texts "10" would sort first.
    if (v->is_number() || (v->is_string() && wantNumber)) {
        double have = 0;
        if (v->is_number())
            have = v->get<double>();
        else if (!ParseDouble(v->get<std::string>(), have)) {
            if (op != Op::Eq && op != Op::Ne) {
                error = key + " holds text '" + actual + "', which cannot be ordered against a number";
                return false;
            }
            // A text that is no number differs from every number, so only `!=` holds.
            holds = (op == Op::Ne);
            return true;
        }
        // Only a numeric snapshot value gets here with this true, since a text needed `wantNumber`
        // to enter the branch.
        if (!wantNumber) {
            if (op != Op::Eq && op != Op::Ne) {
                error = "'" + value + "' is not a number";
                return false;
            }
            holds = (op == Op::Ne);
            return true;
        }
        holds = Order(op, have, want);
        return true;
    }
    if (v->is_boolean()) {
        bool want_b = value == "true" || value == "1";
        if (!(value == "true" || value == "false" || value == "1" || value == "0")) {
            error = key + " is true or false, not '" + value + "'";
            return false;
        }
        if (op != Op::Eq && op != Op::Ne) {
            error = key + " is true or false and cannot be ordered";
            return false;
        }
        holds = Order(op, v->get<bool>(), want_b);
        return true;
    }
    if (op != Op::Eq && op != Op::Ne) {
        error = key + " holds '" + actual + "', which cannot be ordered";
        return false;
    }
    // Only `==` and `!=` are left at this point; the check above turned the ordering operators
    // away.
    if (v->is_string()) {
        holds = Order(op, v->get<std::string>(), value);
        return true;
    }
    // null, lists and records: compare with the value read as JSON, else as text.
    std::string why;
    // Comparing parsed values makes spacing irrelevant: `[1, 2]` equals a list holding 1 and 2. A
    // value that is not JSON falls back to the text in `actual`.
    nlohmann::json parsed = ParseJson(value, why);
    bool same = !parsed.is_discarded() ? parsed == *v : actual == value;
    holds = (op == Op::Eq) ? same : !same;
    return true;
}

}  // namespace lumo
