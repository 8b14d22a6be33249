// SDL's audio and main loop call these from their inline JavaScript, which the linker does
// not see; asking for this one function brings them in.
mergeInto(LibraryManager.library, {
  zedi_keep_sdl_helpers__deps: ['$autoResumeAudioContext', '$dynCall'],
  zedi_keep_sdl_helpers: function () {},
});
