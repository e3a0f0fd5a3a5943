// Shell screens.
