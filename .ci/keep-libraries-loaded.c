/* Preloaded into the sanitized test runs: libraries are never unloaded, so the leak check at
 * exit still sees the GL driver's memory through the driver's own variables (and can name the
 * driver's functions in a report) instead of reporting everything it held as lost from an
 * unknown module. */
int dlclose(void *handle) {
    (void)handle;
    return 0;
}
