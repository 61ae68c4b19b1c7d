// Stand-in pictures of the scenery and the conversations: backgrounds, clouds, the
// portrait sheets and the speech pages, whose line cells carry the pilots' radio talk,
// one line for every cell the script table brings in. The balloon sheet "window" is
// listed with the in-game scene's sheets.
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include "frame/standins/standin.h"
#include "stages/talk/talk_scripts.h"

namespace {

struct StageArt {
    StandinShape ground;  // the look of the stage's backgrounds
    std::vector<std::string> backgrounds;
    std::vector<std::string> clouds;
    std::vector<std::string> faces;
    std::vector<std::string> speech;
};

std::vector<std::string> numbered(const std::string& first, const std::string& stem, int from, int to) {
    std::vector<std::string> out;
    if (!first.empty()) out.push_back(first);
    for (int i = from; i <= to; ++i) out.push_back(stem + std::to_string(i));
    return out;
}

std::vector<std::string> lettered(const std::string& stem, char last) {
    std::vector<std::string> out;
    for (char c = 'a'; c <= last; ++c) out.push_back(stem + c);
    return out;
}

// By stage index; the names follow the art sets (01, 02, 03, 05, 04).
std::vector<StageArt> stage_art() {
    return {
        {StandinShape::Farmland,
         numbered("", "bgp01-", 1, 3),
         {"cloud01", "cloud05"},
         {"face01", "face01_2"},
         lettered("speech01", 'g')},
        {StandinShape::Sea,
         numbered("bgp02", "bgp02_", 2, 4),
         {"cloud02"},
         {"face02", "face02_2"},
         lettered("speech02", 'i')},
        {StandinShape::City,
         numbered("bgp03", "bgp03_", 2, 9),
         {},
         {"face03", "face03_2", "face03_3"},
         lettered("speech03", 'i')},
        {StandinShape::Canyon, {"bgp05"}, {}, {"face05", "face05_2"}, lettered("speech05", 'f')},
        {StandinShape::CloudSea,
         numbered("", "bgp04_", 1, 5),
         {"cloud03", "cloud04"},
         {"face04", "face04_2", "face04_3"},
         lettered("speech04", 'i')},
    };
}

// A whole picture of the stage's ground; the pictures of one stage tile with each other.
StandinPicture background_picture(const std::string& name, StandinShape ground) {
    return {"cvl2.dat", name, 640, 480, StandinStyle::Opaque, {{0, 0, 640, 480, name, false, false, ground}}};
}

// A see-through layer of cloud that repeats seamlessly as the plane's offsets wrap.
StandinPicture cloud_picture(const std::string& name) {
    return {"cvl1.dat",
            name,
            256,
            256,
            StandinStyle::Cells,
            {{0, 0, 256, 256, name, false, false, StandinShape::CloudLayer}}};
}

StandinPicture face_sheet(const std::string& name) {
    StandinPicture p{"cvl1.dat", name, 512, 512, StandinStyle::Cells, {}};
    for (int cell = 0; cell < 16; ++cell) {
        int col = cell % 4;
        int row = cell / 4;
        p.cells.push_back({128 * col, 128 * row, 128 * col + 128, 128 * row + 128, " "});
        p.cells.back().look = StandinLook::Portrait;
    }
    return p;
}

// What the line cells say: radio talk between the pilots, one line a cell. A cell that
// several conversations bring in keeps the line of the first.
using CellKey = std::pair<std::pair<int, int>, int>;

// clang-format off
constexpr const char* radio_lines[] = {
    "Contact ahead. Stay sharp.",  "Copy that.",                  "They keep coming!",
    "Watch the flak!",             "Hold your course.",           "Good shot!",
    "A big one is coming in.", "Break left, now!",            "I have you covered.",
    "Don't let up.",               "Target in sight.",            "Almost through.",
    "Keep your head down.",        "Nice flying.",                "Stay on my wing.",
    "We can do this.",             "Fuel is fine. Push on.",      "Their guns are waking up.",
    "Eyes up, pilot.",             "That one was close.",         "Hit the engines!",
    "Clear skies past this.",      "Go, go, go!",                 "Roger. Moving in.",
};
// clang-format on

// Breaks a line into rows of at most `width` letters at the spaces.
std::string wrapped(const std::string& line, size_t width) {
    std::string out, row;
    size_t at = 0;
    while (at < line.size()) {
        size_t end = line.find(' ', at);
        if (end == std::string::npos) end = line.size();
        const std::string word = line.substr(at, end - at);
        if (!row.empty() && row.size() + 1 + word.size() > width) {
            out += row + "\n";
            row.clear();
        }
        row += (row.empty() ? "" : " ") + word;
        at = end + 1;
    }
    return out + row;
}

void add_label(std::map<CellKey, std::string>& labels, int stage, int page, int cell, int talk, int line) {
    if (cell < 0 || cell >= 10) return;
    std::string& l = labels[{{stage, page}, cell}];
    if (!l.empty()) return;
    const size_t pick = size_t(talk * 7 + line * 5 + cell) % std::size(radio_lines);
    l = wrapped(radio_lines[pick], 8);
}

std::map<CellKey, std::string> line_labels() {
    std::map<CellKey, std::string> labels;
    for (int i = 0; i < talk_script_count; ++i) {
        const TalkScript& s = talk_scripts[i];
        int stage = talk_script_stage(s.id);
        if (stage < 0 || s.page < 0) continue;
        int prev_left = -1;
        int prev_right = -1;
        for (int n = 0; n < s.line_count; ++n) {
            const TalkScriptLine& l = s.lines[n];
            if (l.text_left != prev_left && l.window_left >= 0) add_label(labels, stage, s.page, l.text_left, s.id, n);
            if (l.text_right != prev_right && l.window_right >= 0)
                add_label(labels, stage, s.page, l.text_right, s.id, n);
            prev_left = l.text_left;
            prev_right = l.text_right;
        }
    }
    return labels;
}

StandinPicture speech_page(const std::string& name, int stage, int page, const std::map<CellKey, std::string>& labels) {
    StandinPicture p{"cvl3.dat", name, 512, 512, StandinStyle::Text, {}};
    for (int cell = 0; cell < 10; ++cell) {
        auto it = labels.find({{stage, page}, cell});
        if (it == labels.end()) continue;
        int left = 100 * (cell % 5);
        int top = 240 * (cell / 5);
        p.cells.push_back({left, top, left + 100, top + 240, it->second});
    }
    return p;
}

}  // namespace

void standin_pictures_stages(std::vector<StandinPicture>& out) {
    const std::map<CellKey, std::string> labels = line_labels();
    const std::vector<StageArt> art = stage_art();
    for (int stage = 0; stage < static_cast<int>(art.size()); ++stage) {
        const StageArt& a = art[static_cast<size_t>(stage)];
        for (const std::string& name : a.backgrounds) out.push_back(background_picture(name, a.ground));
        for (const std::string& name : a.clouds) out.push_back(cloud_picture(name));
        for (size_t i = 0; i < a.faces.size(); ++i) out.push_back(face_sheet(a.faces[i]));
        for (size_t i = 0; i < a.speech.size(); ++i)
            out.push_back(speech_page(a.speech[i], stage, static_cast<int>(i), labels));
    }
}
