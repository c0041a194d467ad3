// The mouse as a user moves it: over, onto and off the interface's gadgets.
export class Pointer {
  constructor(page) {
    this.page = page;
  }

  hover(locator) {
    return locator.hover();
  }

  click(locator) {
    return locator.click();
  }

  /** Presses the button over `locator` and holds it; the returned function lets go elsewhere. */
  async hold(locator) {
    await locator.hover();
    await this.page.mouse.down();
    return async () => {
      await this.page.mouse.move(1, 1);
      await this.page.mouse.up();
    };
  }

  /** Moves off every gadget, to the screen bar's right end. */
  leave() {
    return this.page.mouse.move(this.page.viewportSize().width - 2, 2);
  }
}
