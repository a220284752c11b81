// The SVG stack (fontconfig, libxml2, glib's type system) keeps process-wide
// caches that it never frees; they are not leaks of ours, so the leak checker
// of the sanitizer build is told to ignore allocations made inside them.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n"
         "leak:libxml2.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\n"
         "leak:librsvg-2.so\n"
         "leak:libpango\n"
         "leak:libcairo.so\n";
}
