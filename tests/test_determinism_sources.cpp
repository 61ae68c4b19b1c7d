// Desync traps that can be seen in the game's own sources: random draws whose order the
// compiler may pick, containers without a fixed iteration order, and clocks or outside
// randomness reaching the game's logic. Replays repeat only while none of these exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Folders of the game library (what the program, the harness and the replays run), as the
// build lists them.
std::vector<std::string> game_folders() {
    std::vector<std::string> out;
    std::stringstream list(CORVEL_GAME_FOLDERS);
    for (std::string dir; std::getline(list, dir, ',');) out.push_back(dir);
    return out;
}
// Folders of sources outside the game library: the platform layer under it, the tools,
// updater and benchmarks over it, and these tests.
const std::set<std::string> OUTSIDE_GAME = {"platform", "tools", "updater", "bench", "tests"};
// Game folders outside the update pass (sound playing and the front-end screens), where a
// clock may be read.
const std::set<std::string> OUTSIDE_UPDATE_PASS = {"sound", "frontend"};

// Folders of the update pass itself: no clock may be read there.
std::vector<std::string> logic_folders() {
    std::vector<std::string> out;
    for (const std::string& dir : game_folders())
        if (!OUTSIDE_UPDATE_PASS.count(dir)) out.push_back(dir);
    return out;
}

// The draws themselves; frame/core/mt.cpp defines two of them.
const char* const DRAWS[] = {"RandRaw", "RandInt", "RandFloat", "mt_uniform", "mt_next"};

struct Source {
    std::string path;  // relative to the source folder
    std::string code;  // comments, strings and character literals blanked, lines kept
};

bool ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Blanks comments and literals (keeping newlines, so positions keep their line).
std::string strip(const std::string& in) {
    std::string out = in;
    size_t i = 0;
    const size_t n = in.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    while (i < n) {
        if (in.compare(i, 2, "//") == 0) {
            const size_t e = in.find('\n', i);
            blank(i, e == std::string::npos ? n : e);
            i = e == std::string::npos ? n : e;
        } else if (in.compare(i, 2, "/*") == 0) {
            const size_t e = in.find("*/", i + 2);
            const size_t end = e == std::string::npos ? n : e + 2;
            blank(i, end);
            i = end;
        } else if (in[i] == '"' ||
                   (in[i] == '\'' && !(i > 0 && std::isxdigit(static_cast<unsigned char>(in[i - 1]))))) {
            // A quote after a hex digit is a digit separator (1'000), not a literal.
            if (in[i] == '"' && i > 0 && in[i - 1] == 'R') {  // raw string R"(...)"
                const size_t open = in.find('(', i);
                const std::string close = ")" + in.substr(i + 1, open - i - 1) + "\"";
                const size_t e = in.find(close, open);
                const size_t end = e == std::string::npos ? n : e + close.size();
                blank(i, end);
                i = end;
                continue;
            }
            const char q = in[i];
            size_t k = i + 1;
            while (k < n && in[k] != q) k += in[k] == '\\' ? 2 : 1;
            blank(i, k + 1);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

bool is_source(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h";
}

// Every source of the given folders; a folder that is not there, or holds no source,
// fails the test that reads it.
std::vector<Source> read_sources(const std::vector<std::string>& dirs) {
    std::vector<Source> out;
    const fs::path root = CORVEL_SOURCE_DIR;
    for (const std::string& dir : dirs) {
        std::vector<fs::path> files;
        if (fs::is_directory(root / dir))
            for (const auto& e : fs::recursive_directory_iterator(root / dir))
                if (e.is_regular_file() && is_source(e.path())) files.push_back(e.path());
        if (files.empty()) ADD_FAILURE() << "no sources read from the game folder " << dir;
        std::sort(files.begin(), files.end());
        for (const fs::path& p : files) {
            std::ifstream f(p, std::ios::binary);
            std::ostringstream s;
            s << f.rdbuf();
            out.push_back({fs::relative(p, root).string(), strip(s.str())});
        }
    }
    return out;
}

std::vector<Source> game_sources() { return read_sources(game_folders()); }

int line_of(const std::string& code, size_t pos) {
    return 1 + static_cast<int>(std::count(code.begin(), code.begin() + static_cast<long>(pos), '\n'));
}

// Positions of calls "name(" of any of the given names (whole identifiers only).
struct Call {
    size_t start;  // first character of the name
    size_t open;   // its opening parenthesis
    size_t close;  // its closing parenthesis
};

std::vector<Call> calls_of(const std::string& code, size_t from, size_t to, const std::set<std::string>& names) {
    std::vector<Call> out;
    size_t i = from;
    while (i < to) {
        if (!ident_char(code[i]) || (i > 0 && ident_char(code[i - 1]))) {
            ++i;
            continue;
        }
        size_t e = i;
        while (e < to && ident_char(code[e])) ++e;
        const std::string word = code.substr(i, e - i);
        size_t k = e;
        while (k < to && std::isspace(static_cast<unsigned char>(code[k]))) ++k;
        const bool member = i >= 1 && (code[i - 1] == '.' || (i >= 2 && code.compare(i - 2, 2, "->") == 0));
        if (k < to && code[k] == '(' && names.count(word) && !member) {
            int depth = 0;
            size_t c = k;
            for (; c < to; ++c) {
                if (code[c] == '(') ++depth;
                if (code[c] == ')' && --depth == 0) break;
            }
            out.push_back({i, k, c});
        }
        i = e;
    }
    return out;
}

// Whether the brace at i (outside parentheses) opens a braced initialiser: it follows a
// name, '=' or ',' and the statement so far declares no type or namespace.
bool opens_initialiser(const std::string& code, size_t stmt_begin, size_t i) {
    size_t k = i;
    while (k > stmt_begin && std::isspace(static_cast<unsigned char>(code[k - 1]))) --k;
    if (k == stmt_begin) return false;
    const char before = code[k - 1];
    if (before == '=' || before == ',') return true;
    if (!ident_char(before)) return false;
    static const std::set<std::string> not_initialisers = {"else",     "do",    "try",     "const",  "noexcept",
                                                           "override", "final", "mutable", "extern", "namespace",
                                                           "struct",   "class", "enum",    "union"};
    // Any of these words in the statement so far: a block, a body or a declaration.
    size_t w = stmt_begin;
    while (w < i) {
        if (!ident_char(code[w])) {
            ++w;
            continue;
        }
        size_t e = w;
        while (e < i && ident_char(code[e])) ++e;
        if (not_initialisers.count(code.substr(w, e - w))) return false;
        w = e;
    }
    return true;
}

// One statement: a stretch ended by ';', '{' or '}' outside parentheses. A brace that
// opens a braced initialiser (after a name, '=', ',' or '(') does not end it, so the
// elements of one initialiser stay one statement.
std::vector<std::pair<size_t, size_t>> statements(const std::string& code) {
    std::vector<std::pair<size_t, size_t>> out;
    size_t begin = 0;
    int parens = 0;
    int init_braces = 0;
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '(' || c == '[') ++parens;
        if (c == ')' || c == ']') --parens;
        if (parens > 0) continue;
        if (c == '{') {
            if (init_braces > 0 || opens_initialiser(code, begin, i)) {
                ++init_braces;
                continue;
            }
        }
        if (c == '}' && init_braces > 0) {
            --init_braces;
            continue;
        }
        if (init_braces > 0) continue;
        if (c == ';' || c == '{' || c == '}') {
            out.emplace_back(begin, i);
            begin = i + 1;
        }
    }
    out.emplace_back(begin, code.size());
    return out;
}

// True when a and b (a before b) lie in the two arms of one conditional operator, so
// that only one of them is ever evaluated.
bool exclusive_arms(const std::string& code, size_t stmt_begin, const Call& a, const Call& b) {
    std::vector<int> depth(b.start - stmt_begin + 1, 0);
    int d = 0;
    for (size_t i = stmt_begin; i < b.start; ++i) {
        if (code[i] == '(' || code[i] == '[' || code[i] == '{') ++d;
        if (code[i] == ')' || code[i] == ']' || code[i] == '}') --d;
        depth[i - stmt_begin] = d;
    }
    for (size_t q = stmt_begin; q < a.start; ++q) {
        if (code[q] != '?') continue;
        const int level = depth[q - stmt_begin];
        int nest = 0;
        bool left_group = false;
        size_t colon = 0;
        for (size_t i = q + 1; i < b.start && !left_group; ++i) {
            const int di = depth[i - stmt_begin];
            if (di < level) left_group = true;
            if (di != level) continue;
            if (code[i] == '?') ++nest;
            if (code[i] == ':' && code[i + 1] != ':' && code[i - 1] != ':') {
                if (nest == 0 && colon == 0) colon = i;
                else if (nest > 0) --nest;
            }
            if (code[i] == ',' && colon != 0) left_group = true;  // the conditional ended
        }
        if (!left_group && colon > a.close && colon < b.start) return true;
    }
    return false;
}

// Names of the functions defined in the sources whose body makes a draw, directly or
// through another such function.
std::set<std::string> drawing_functions(const std::vector<Source>& sources) {
    struct Body {
        std::string name;
        const std::string* code;
        size_t from, to;
    };
    std::vector<Body> bodies;
    static const std::set<std::string> not_functions = {"if", "for", "while", "switch", "catch", "return", "sizeof"};
    for (const Source& s : sources) {
        const std::string& c = s.code;
        int depth = 0;
        for (size_t i = 0; i < c.size(); ++i) {
            if (c[i] == '{') ++depth;
            if (c[i] == '}') --depth;
            if (c[i] != '{') continue;
            // "name(...) [const] {" : find the ')' before the brace, then the name before its '('.
            size_t k = i;
            while (k > 0 && std::isspace(static_cast<unsigned char>(c[k - 1]))) --k;
            for (const char* q : {"const", "noexcept", "override"}) {
                const size_t len = std::strlen(q);
                if (k >= len && c.compare(k - len, len, q) == 0) {
                    k -= len;
                    while (k > 0 && std::isspace(static_cast<unsigned char>(c[k - 1]))) --k;
                }
            }
            if (k == 0 || c[k - 1] != ')') continue;
            int pd = 0;
            size_t open = k - 1;
            for (;; --open) {
                if (c[open] == ')') ++pd;
                if (c[open] == '(' && --pd == 0) break;
                if (open == 0) break;
            }
            size_t e = open;
            while (e > 0 && std::isspace(static_cast<unsigned char>(c[e - 1]))) --e;
            size_t st = e;
            while (st > 0 && ident_char(c[st - 1])) --st;
            const std::string name = c.substr(st, e - st);
            if (name.empty() || not_functions.count(name) || std::isdigit(static_cast<unsigned char>(name[0])))
                continue;
            // The body: up to the matching brace.
            int bd = 0;
            size_t end = i;
            for (; end < c.size(); ++end) {
                if (c[end] == '{') ++bd;
                if (c[end] == '}' && --bd == 0) break;
            }
            bodies.push_back({name, &c, i, end});
        }
        (void)depth;
    }
    std::set<std::string> drawing(std::begin(DRAWS), std::end(DRAWS));
    for (bool grew = true; grew;) {
        grew = false;
        for (const Body& b : bodies) {
            if (drawing.count(b.name)) continue;
            if (!calls_of(*b.code, b.from, b.to, drawing).empty()) {
                drawing.insert(b.name);
                grew = true;
            }
        }
    }
    return drawing;
}

// Every statement holding two draws that are neither nested (a draw in the argument list
// of a drawing call happens first) nor in exclusive arms of a conditional.
std::vector<std::string> unordered_draws(const std::vector<Source>& sources, const std::set<std::string>& drawing) {
    std::vector<std::string> found;
    for (const Source& s : sources) {
        if (s.path == "frame/core/mt.cpp") continue;  // the generator itself
        for (const auto& [from, to] : statements(s.code)) {
            const std::vector<Call> calls = calls_of(s.code, from, to, drawing);
            for (size_t i = 0; i < calls.size(); ++i) {
                for (size_t j = i + 1; j < calls.size(); ++j) {
                    const Call& a = calls[i];
                    const Call& b = calls[j];
                    const bool nested = b.start > a.open && b.start < a.close;
                    if (nested || exclusive_arms(s.code, from, a, b)) continue;
                    found.push_back(s.path + ":" + std::to_string(line_of(s.code, a.start)) + ": " +
                                    s.code.substr(a.start, a.open - a.start) + " and " +
                                    s.code.substr(b.start, b.open - b.start));
                }
            }
        }
    }
    return found;
}

std::vector<std::string> words_in(const std::vector<Source>& sources, const std::vector<std::string>& words) {
    std::vector<std::string> found;
    for (const Source& s : sources) {
        for (const std::string& w : words) {
            for (size_t p = s.code.find(w); p != std::string::npos; p = s.code.find(w, p + 1)) {
                const bool whole = (p == 0 || !ident_char(s.code[p - 1])) &&
                                   (p + w.size() >= s.code.size() || !ident_char(s.code[p + w.size()]));
                if (whole) found.push_back(s.path + ":" + std::to_string(line_of(s.code, p)) + ": " + w);
            }
        }
    }
    return found;
}

std::string joined(const std::vector<std::string>& v) {
    std::string out;
    for (const std::string& s : v) out += "\n  " + s;
    return out;
}

// Every folder of sources in the tree is either read here as part of the game or named as
// outside it, so a new game folder cannot slip past these checks.
TEST(DeterminismSources, EveryFolderOfSourcesIsReadOrNamedOutsideTheGame) {
    const std::vector<std::string> game = game_folders();
    ASSERT_FALSE(game.empty());
    const std::set<std::string> read(game.begin(), game.end());
    std::vector<std::string> unread;
    for (const auto& d : fs::directory_iterator(CORVEL_SOURCE_DIR)) {
        if (!d.is_directory()) continue;
        bool holds_sources = false;
        for (const auto& e : fs::directory_iterator(d.path()))
            holds_sources |= e.is_regular_file() && is_source(e.path());
        const std::string name = d.path().filename().string();
        if (holds_sources && !read.count(name) && !OUTSIDE_GAME.count(name)) unread.push_back(name);
    }
    std::sort(unread.begin(), unread.end());
    EXPECT_TRUE(unread.empty()) << "folders of sources neither in the game library nor named outside it:"
                                << joined(unread);
    for (const std::string& dir : game) EXPECT_FALSE(OUTSIDE_GAME.count(dir)) << dir;
}

// The checker itself, on small pieces of code: what it must find and what it must let be.
TEST(DeterminismSources, CheckerTellsOrderedFromUnorderedDraws) {
    struct Case {
        const char* code;
        size_t expected;
    };
    const Case cases[] = {
        {"void f() { const float x = RandFloat(0, 1); const float y = RandFloat(0, 1); }", 0},
        {"void f() { g(RandFloat(0, 1), RandFloat(0, 1)); }", 1},
        {"void f() { x = RandInt(0, 3) + RandInt(0, 3); }", 1},
        {"void f() { x = mt_uniform(&mt_rng, 4)\n    - mt_uniform(&mt_rng, 2); }", 1},
        {"void f() { const Vec2 v{RandFloat(0, 1), RandFloat(0, 1)}; }", 1},
        {"void f() { add(Vec2{RandFloat(0, 1), 0}, RandFloat(0, 1)); }", 1},
        {"void f() { e.scale = (e.type == 20) ? RandFloat(1, 2) : RandFloat(1, 1.5f); }", 0},
        {"void f() { g(c ? RandInt(0, 1) : 0, RandInt(0, 1)); }", 1},
        {"void f() { x = (c ? RandInt(0, 1) : 0) + RandInt(0, 1); }", 1},
        {"void f() { spawn(RandFloat(0, 1)); } int spawn(float a) { return RandInt(0, 7); }", 0},
        {"float jitter() { return RandFloat(-1, 1); } void f() { p = Vec2{jitter(), jitter()}; }", 1},
        {"void f() { for (int i = 0; i < 3; ++i) { a[i] = RandRaw(); } b = RandRaw(); }", 0},
        {"void f() { x = s.RandInt(0, 1) + RandInt(0, 1); }  // a member of another name", 0},
        {"void f() { /* RandInt(0, 1) + RandInt(0, 1) */ puts(\"RandInt(0, 1) + RandInt(0, 1)\"); }", 0},
    };
    for (const Case& c : cases) {
        const std::vector<Source> src = {{"case.cpp", strip(c.code)}};
        EXPECT_EQ(unordered_draws(src, drawing_functions(src)).size(), c.expected) << c.code;
    }
}

TEST(DeterminismSources, EveryDrawHasItsOwnPlaceInTheOrder) {
    const std::vector<Source> src = game_sources();
    ASSERT_FALSE(src.empty());
    const std::vector<std::string> found = unordered_draws(src, drawing_functions(src));
    EXPECT_TRUE(found.empty()) << "random draws whose order is left to the compiler:" << joined(found);
}

TEST(DeterminismSources, NoContainerWithoutAFixedOrder) {
    const std::vector<std::string> found =
        words_in(game_sources(), {"unordered_map", "unordered_set", "unordered_multimap", "unordered_multiset"});
    EXPECT_TRUE(found.empty()) << "iteration order differs between libraries and runs:" << joined(found);
}

TEST(DeterminismSources, NoClockOrOutsideRandomnessInTheUpdatePass) {
    const std::vector<Source> src = read_sources(logic_folders());
    std::vector<std::string> found =
        words_in(src, {"chrono", "steady_clock", "system_clock", "high_resolution_clock", "random_device", "mt19937",
                       "default_random_engine", "uniform_int_distribution", "uniform_real_distribution"});
    const std::set<std::string> clocks = {
        "time", "clock", "gettimeofday", "clock_gettime", "SDL_GetTicks", "SDL_GetTicks64", "SDL_GetPerformanceCounter",
        "rand", "srand", "random"};
    for (const Source& s : src)
        for (const Call& c : calls_of(s.code, 0, s.code.size(), clocks))
            found.push_back(s.path + ":" + std::to_string(line_of(s.code, c.start)) + ": " +
                            s.code.substr(c.start, c.open - c.start) + "()");
    EXPECT_TRUE(found.empty()) << "a clock or another generator reaches the game's logic:" << joined(found);
}

}  // namespace
