// The per-stage load table.
#include "play/stage_table.h"

namespace {

const StageLoadRow kStageLoad[STAGE_COUNT] = {
    {{"enemy01", "enemy01b"},
     {"boss01", "boss01_2"},
     {"bgp01-1", "bgp01-2", "bgp01-3"},
     {"cloud01", "cloud05"},
     {"face01", "face01_2"},
     "speech01", 7, 4.0f, 11, 0, 0, 22},
    {{"enemy02", "enemy02_2", "boss02_3"},
     {"boss02", "boss02_2"},
     {"bgp02", "bgp02_2", "bgp02_3", "bgp02_4"},
     {"cloud02"},
     {"face02", "face02_2"},
     "speech02", 9, 5.0f, 13, 300, 25, 42},
    {{"enemy03", "enemy03_2", "boss03_3"},
     {"boss03", "boss03_2"},
     {"bgp03", "bgp03_2", "bgp03_3", "bgp03_4", "bgp03_5", "bgp03_6", "bgp03_7", "bgp03_8", "bgp03_9"},
     {},
     {"face03", "face03_2", "face03_3"},
     "speech03", 9, 2.0f, 15, 0, 49, 68},
    {{"enemy05", "enemy05_2", "enemy05_3"},
     {"boss05_1", "boss05_2"},
     {"bgp05"},
     {},
     {"face05", "face05_2"},
     "speech05", 6, 10.0f, 19, 0, 70, 75},
    {{"enemy04", "enemy04_2", "enemy04_3", "enemy04_4", "enemy04_5", "shiro1", "shiro2", "shiro3", "shiro4"},
     {"boss04", "boss04_2"},
     {"bgp04_1", "bgp04_2", "bgp04_3", "bgp04_4", "bgp04_5"},
     {"cloud03", "cloud04"},
     {"face04", "face04_2", "face04_3"},
     "speech04", 9, 300.0f, 21, 0, 80, 96},
};

}  // namespace

const StageLoadRow& stage_load_row(int stage) { return kStageLoad[stage]; }
