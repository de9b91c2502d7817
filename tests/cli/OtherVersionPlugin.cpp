// A plugin as another version of the tool would build it: the loader must
// refuse it before calling anything in it.
extern "C" __attribute__((visibility("default"))) const char OvistrelPluginVersion[] = "0.9.9";
extern "C" __attribute__((visibility("default"))) const void* OvistrelTextPlugin()
{
    return nullptr;
}
