// Music: the outside music library loaded at run time, tracks of "cvl5.dat".
#pragma once

void load_ayame();
void request_bgm(int id);
void update_bgm();
void apply_bgm_volume();
void unload_ayame();
