/* Gives Xorg's dummy video driver the DPMS handler it lacks, so that the server offers DPMS and
 * `xset dpms force off` powers its (imaginary) monitor down. Loaded into Xorg with LD_PRELOAD beside
 * a copy of dummy_drv.so whose import xf86CrtcScreenInit is renamed to dpmsCrtcScreenInit (same
 * length): the driver's screen set-up calls this, which calls the server's own and then registers a
 * handler that does nothing, as a monitor without power management would. The server's functions
 * are declared here, with untyped screens, rather than taken from its SDK. */
typedef int Bool;
typedef void (*DPMSSetProcPtr)(void* screenInfo, int mode, int flags);

extern Bool xf86CrtcScreenInit(void* screen);
extern Bool xf86DPMSInit(void* screen, DPMSSetProcPtr set, int flags);

static void PowerUnchanged(void* screenInfo, int mode, int flags)
{
    (void)screenInfo;
    (void)mode;
    (void)flags;
}

Bool dpmsCrtcScreenInit(void* screen)
{
    return xf86CrtcScreenInit(screen) && xf86DPMSInit(screen, PowerUnchanged, 0);
}
