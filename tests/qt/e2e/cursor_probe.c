/* Prints "hidden" when the X server shows an empty pointer image, "shown" otherwise. */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <stdio.h>

int main(void)
{
    Display* display = XOpenDisplay(NULL);
    if (!display)
        return 2;
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image)
        return 2;
    int visible = 0;
    for (int i = 0; i < image->width * image->height; ++i)
        visible |= (image->pixels[i] >> 24) != 0; /* any pixel with alpha */
    puts(visible ? "shown" : "hidden");
    XFree(image);
    XCloseDisplay(display);
    return 0;
}
