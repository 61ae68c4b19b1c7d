/*
 * Forwards texture and surface loads to the platform layer, with the same fixed trailing
 * arguments.
 */
#include "frame/core/pictures.h"

#include "platform/luna.h"

Texture* load_texture(const char* archive, const char* name) {
    return CreateTextureFromArchive(archive, name, 1, nullptr);
}
Surface* load_surface(const char* archive, const char* name) {
    return CreateSurfaceFromArchive(archive, name, 1, nullptr);
}
