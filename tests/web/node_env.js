// Under node the test program sees the process's environment (the font folder,
// SDL's drivers), as a native program would.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () { Object.assign(ENV, process.env); });
