// Loading the game's pictures from their archives, and letting go of what was loaded.
#pragma once

class Texture;
class Surface;

// A texture or a surface of that name from that archive, without a colour key; null
// when it cannot be loaded.
Texture* load_texture(const char* archive, const char* name);
Surface* load_surface(const char* archive, const char* name);

// Releases the object, if any, and clears the pointer.
template <class T>
void release(T*& object) {
    if (object != nullptr) object->Release();
    object = nullptr;
}
