/* The music library "Ayame.dll": plays tracks that lie inside a larger file, addressed by
   file name, byte offset and byte size. Loaded by the game at run time by name; this
   header is all the two sides share. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AyameInstance AyameInstance;

/* An instance's operations, in the order of its table. */
typedef struct AyameInstanceVtbl {
    /* Plays the track once from its beginning. Non-zero on success. */
    int (*Play)(AyameInstance* self, int reserved1, int reserved2);
    /* Plays it repeating: loop_count -1 without end, else that many times more. */
    int (*PlayLoop)(AyameInstance* self, int loop_count, int reserved);
    /* 0 (silent) .. 100 (full). */
    void (*SetVolume)(AyameInstance* self, float volume);
    /* Stops the track and destroys the instance. */
    void (*Release)(AyameInstance* self);
} AyameInstanceVtbl;

struct AyameInstance {
    const AyameInstanceVtbl* vtbl;
};

/* The exported functions, bound by these names. */
typedef int (*AyameInitializeFn)(void* window, void* reserved1, void* reserved2, void* reserved3);
typedef void (*AyameUninitializeFn)(void);
typedef AyameInstance* (*AyameCreateInstanceFromFileExFn)(const char* file, unsigned offset, unsigned size, int flag);
typedef const char* (*AyameGetLastErrorFn)(void);

#ifdef __cplusplus
}
#endif
