// Descriptions of the pictures the code loads, so the build can generate stand-in art
// that covers every source rectangle drawn. Each module lists its own pictures.
#pragma once

#include <string>
#include <vector>

// What a cell shows. Box is the plain labelled box; the others paint a shape that reads as
// what the game draws there, outlined faintly and labelled small in the cell's corner.
enum class StandinShape {
    Box,      // a see-through wash in the cell's colour, outlined, the label written large
    Blob,     // a soft radial glow (explosions, puffs, flames)
    Ring,     // a soft ring (blast waves, round panels)
    Star,     // an eight-pointed spark
    Bullet,   // a solid round or oval shot with a bright core (bullets, coins, rockets)
    Ship,     // a ship pointing up (the player's sprites, drawn unturned)
    Pattern,  // a faint soft pattern that tiles seamlessly (clouds); over an Opaque picture only
              // the faint outline and the small label

    // Scenery and instruments (frame/standins/standin_scenery.cpp), painted without outline or
    // label. A picture with a cell of one of the first kinds is painted whole as scenery:
    Farmland,    // a background: fields, hedgerows and woods seen from above
    Sea,         // a background: open sea with a slow swell
    City,        // a background: streets, roofs and yards of a city at night
    Canyon,      // a background: a rocky canyon with a river, at night in a storm
    CloudSea,    // a background: banks of cloud seen from above at dusk
    CloudLayer,  // a see-through layer of soft cloud that tiles (the cloud planes)
    Bezel,       // a side panel beside the play field: dark metal
    Brick,       // one tile of the transitions' brick wall
    // ... and these paint one cell of a sheet, the head-up display's instruments:
    RoundPanel,     // the round panel: a dark instrument face with its bezel
    Needle,         // the panel's hand, pointing along +x from the cell's centre
    GaugeFrame,     // a part's gauge: the dark trough
    GaugeBar,       // the gauge's bar, pale so that the tint it is drawn with shows
    RocketPlate,    // the plate under the rocket stock
    RocketIcon,     // a rocket in stock
    RocketSlot,     // an empty rocket slot
    RocketCharged,  // a charged rocket, and the slot filling with coins
    Reticle,        // the aircraft's marker: corner brackets
    TargetMarker,   // a rocket's target marker on an enemy part: a ring with ticks
};

// What moves in play, for the sprite painter (frame/standins/standin_sprites.cpp): the
// module that lists such a cell says what it is, from the game's own tables, and the
// painter paints it for that part, with no label, outline or arrow.
enum class StandinRole : unsigned char {
    None,       // not a sprite: painted by its shape
    Aircraft,   // the player's aircraft, nose up; step: its bank, -2 (left) .. 2 (right)
    Muzzle,     // the glow over the aircraft's nose
    Shot,       // the player's shot, flying to +x
    Rocket,     // the player's rocket, nose to +x
    Exhaust,    // a rocket's or missile's flame, the nozzle at +x
    Coin,       // a coin, spinning through its steps
    Spark,      // the spark of a hit
    Explosion,  // a fireball, from its first step to its last
    Smoke,      // a puff of smoke, from its first step to its last
    Trail,      // a thin puff of a trail, from its first step to its last
    Blast,      // a rocket's blast: a soft ring
    Fireball,   // an enemy's blast: a soft ball of fire
    Bullet,     // an enemy bullet; variant: its colour; arrow: longer along +x
    Cloud,      // a hazard cloud
    Flash,      // a soft white flash
    Missile,    // an enemy missile, nose to +x
    Mine,       // a round enemy missile or an energy ball
    Hull,       // an enemy or a boss's part seen from above, unturned
    Craft,      // an enemy craft turned by its heading, nose to +x
    Turret,     // a turned gun: its barrel points to +x
    Pointer,    // a cell picked by direction: a craft heading the cell's way
    Light,      // an engine, a lamp or a glowing core
    HitDot,     // the dot over the aircraft that shows where it can be hit
    Reticle,    // the blinking target marker round an enemy's part
};

// How a cell that carries the game's own text or a panel for it is painted, in a Text
// picture or in any other. Letters and the plates letter the label (a blank label: none)
// at one size for every cell of that height in the picture.
enum class StandinLook {
    Style,    // what the picture's style paints: Text pictures letter the label, others the shape
    Letters,  // the label lettered on clear ground (menu items, digits, labels, banners)
    Turned,   // Letters a quarter turn clockwise, reading down the cell (the game draws it
              // turned back a quarter)
    Panel,    // an opaque dark panel with a light rim, the label (if any) along its top
    Button,   // an opaque raised plate with the label on it; a tint dims it as not chosen
    Banner,   // an opaque strip, the label along its upper half (the lower half is left for
              // what the game draws on it)
    Dimmed,   // a Banner greyed out (a choice not open yet), the label in its middle
    Frame,    // a light rim round a clear middle (a cursor over other drawing)
    Ribbon,   // a bar down the middle of the cell, joining the cells above and below
    Star,     // a rating star; a blank label draws it hollow
    Balloon,  // a speech balloon, an opaque rounded window with its tail at the foot, the
              // same either way round (the game mirrors it for the right-hand speaker)
    Portrait, // a speaker's portrait: head and shoulders on an opaque framed ground
    Planet,   // a lit globe filling the cell, on clear ground
    Emblem,   // a round badge of rings and spokes (turned by the game)
    Vignette, // a soft dark fall-off towards the cell's edges, its middle clear
    Band,     // slanted stripes between two light lines, the same turned half round, tiling
              // along the cell (a band the game turns and scrolls)
};

struct StandinCell {
    int left = 0, top = 0, right = 0, bottom = 0;  // source rectangle in pixels (right, bottom exclusive)
    std::string label;                             // written into the cell; empty: its index
    bool arrow = false;                            // a turned sprite: an arrow along +x shows its heading
    bool backdrop = false;                         // Text pictures: an opaque panel under later cells (as Panel)
    StandinShape shape = StandinShape::Box;        // Cells and Opaque pictures: what the cell shows

    // What moves in play (see StandinRole).
    StandinRole role = StandinRole::None;
    int step = 0, steps = 1;  // the cell's place in its animation
    int stage = -1;           // enemy sheets: the stage index (0..4) whose colours it wears
    int heading = -1;         // Pointer: 0..7, the angle -pi + heading x pi / 4 (y down)
    int variant = 0;          // a choice among looks of one role (bullet colours, hull forms)
    StandinLook look = StandinLook::Style;
    int text_scale = 0;  // pixels per font pixel of the lettering; 0: chosen by the cell's height
};

enum class StandinStyle {
    Cells,    // transparent ground, each cell outlined in its own colour and labelled
    Text,     // transparent ground, each cell's label written large (menu items, digits, letters)
    Opaque,   // an opaque painted picture (backgrounds, panels), labelled with its name
    Black,    // opaque black
};

struct StandinPicture {
    std::string archive;  // "cvl1.dat" ...
    std::string name;
    int width = 0, height = 0;
    StandinStyle style = StandinStyle::Cells;
    std::vector<StandinCell> cells;
};

// A cell given as the game draws it, its last column and row included.
StandinCell standin_cell(int left, int top, int right_incl, int bottom_incl, const std::string& label,
                         bool arrow = false, StandinShape shape = StandinShape::Box);
// Appends one labelled cell of w x h pixels at (left, top).
void add_box(StandinPicture& picture, int left, int top, int w, int h, const std::string& label, bool backdrop = false);
// Appends a cell of w x h pixels at (left, top) painted with that look; text_scale as in StandinCell.
void add_look(StandinPicture& picture, int left, int top, int w, int h, const std::string& label, StandinLook look,
              int text_scale = 0);
// Appends a grid of equal cells, row by row, labelled prefix0, prefix1, ...
void add_standin_grid(StandinPicture& picture, int left, int top, int cell_width, int cell_height, int columns,
                      int rows, const std::string& prefix, bool arrow = false);

// One per module; the generator (tools/) gathers them all.
void standin_pictures_frame(std::vector<StandinPicture>& out);
// The in-game scene's sheets (play/standin_play.cpp).
void standin_pictures_play(std::vector<StandinPicture>& out);
// The first stage's enemy and boss sheets and the missile cells (enemies/standin_enemies.cpp).
void standin_pictures_enemies(std::vector<StandinPicture>& out);
// The second stage's enemy and boss sheets (enemies/standin_enemies.cpp).
void standin_pictures_stage2(std::vector<StandinPicture>& out);
// The fourth stage's enemy and boss sheets (enemies/standin_enemies.cpp).
void standin_pictures_stage4(std::vector<StandinPicture>& out);
// The enemy and boss sheets of stage index 2 (enemies/standin_enemies.cpp).
void standin_pictures_stage3(std::vector<StandinPicture>& out);
// The last stage's enemy and boss sheets (enemies/standin_enemies.cpp).
void standin_pictures_stage5(std::vector<StandinPicture>& out);
// Scenery and conversations: backgrounds, clouds, balloons, faces, speech pages.
void standin_pictures_stages(std::vector<StandinPicture>& out);
// The front-end screens (frontend/standin_frontend.cpp).
void standin_pictures_frontend(std::vector<StandinPicture>& out);
// The settings screen (frontend/standin_screens.cpp); adds its cells to a sheet listed before it.
void standin_pictures_screens(std::vector<StandinPicture>& out);
// Plain sheets for the per-stage picture slots that no module before it has listed.
void standin_pictures_play_stages(std::vector<StandinPicture>& out);

// Every module's pictures, in a fixed order (frame/standins/standin_all.cpp: one line per module).
std::vector<StandinPicture> all_standin_pictures();
