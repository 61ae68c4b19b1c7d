/*
 * Holds one orthographic camera at the origin, facing along positive z, and applies it on
 * creation. Releasing clears the pointer, so creation must come before use.
 */
#include "stages/background_camera.h"

#include "platform/luna.h"

Camera* background_camera = nullptr;

void create_background_camera() {
    background_camera = CreateCamera();
    background_camera->SetOrtho(320.0f, 240.0f, 1.0f, 1000.0f);
    background_camera->LookAt(LunaVector3{0.0f, 0.0f, 0.0f}, LunaVector3{0.0f, 0.0f, 100.0f}, nullptr);
    background_camera->Update();
    background_camera->Apply();
}

void release_background_camera() {
    if (background_camera == nullptr) return;
    background_camera->Release();
    background_camera = nullptr;
}
