// The program's one camera, made when the scene loop starts; every plane model renders
// through it.
#pragma once

class Camera;

extern Camera* background_camera;

void create_background_camera();
// Harmless when the camera is already gone.
void release_background_camera();
