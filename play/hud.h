// The head-up display: gauges, rocket strip, score, stage title and the corner panels.
#pragma once

void draw_hud();
void draw_stage_title();
void draw_multiplier_panel();
void draw_mission_panel();
