#!/usr/bin/env python3
"""Checks a render target's framebuffer once, not on every switch to it.

SDL's GLES2 renderer asks for the framebuffer's status each time a texture becomes
the render target. A browser answers that question in a round trip to its GPU
process, which the game paid every frame (its canvas is a target texture). A
texture's storage never changes after it is made, so the first answer holds.
Usage: sdl_target_check.py SDL_SRC_DIR (idempotent).
"""
import pathlib
import sys

FILE = "src/render/opengles2/SDL_render_gles2.c"
EDITS = [
    ("    GLES2_FBOList *fbo;\n} GLES2_TextureData;",
     "    GLES2_FBOList *fbo;\n    SDL_bool fbo_complete; /* the target's status, once asked */\n} GLES2_TextureData;"),
    ("        status = data->glCheckFramebufferStatus(GL_FRAMEBUFFER);\n",
     "        status = texturedata->fbo_complete ? GL_FRAMEBUFFER_COMPLETE : data->glCheckFramebufferStatus(GL_FRAMEBUFFER);\n"
     "        texturedata->fbo_complete = (status == GL_FRAMEBUFFER_COMPLETE);\n"),
]

path = pathlib.Path(sys.argv[1]) / FILE
text = path.read_text()
for old, new in EDITS:
    if new in text:
        continue
    if text.count(old) != 1:
        sys.exit(f"sdl_target_check: {FILE} does not read as expected")
    text = text.replace(old, new)
path.write_text(text)
