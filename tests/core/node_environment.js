// The core's tests under Node.js: the process's environment becomes the program's, which
// Emscripten otherwise fills with fixed values of its own.
Module['preRun'] = [function () {
  for (var name in process.env) ENV[name] = process.env[name];
}];
